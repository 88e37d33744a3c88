#pragma once
#include <glm/vec2.hpp>

#include "engine/core/RunContext.h"

namespace Engine {

/// The size of what the game is drawn into, in pixels: the window's drawable area, or the
/// off-screen target. The render system keeps it current at the start of every frame.
class Screen {
 public:
  static int width() { return size().x; }
  static int height() { return size().y; }
  static glm::ivec2 size() { return Drawn().size; }
  /// Width over height.
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  /// Sizes below one pixel are raised to one, so the aspect stays finite.
  static void SetSize(glm::ivec2 size);

 private:
  static constexpr glm::ivec2 kDefaultSize{540, 960};
  // The run's size, a slot of its context.
  struct State {
    glm::ivec2 size = kDefaultSize;
  };
  static State& Drawn() { return RunContext::Current().Get<State>(); }
};

}  // namespace Engine
