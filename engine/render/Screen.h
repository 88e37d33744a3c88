#pragma once
#include <glm/vec2.hpp>

namespace Engine {

/// The size of what the game is drawn into, in pixels: the window's drawable area, or the
/// off-screen target. The render system keeps it current at the start of every frame.
class Screen {
 public:
  static int width() { return size_.x; }
  static int height() { return size_.y; }
  static glm::ivec2 size() { return size_; }
  /// Width over height.
  static float aspect() { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }
  /// Sizes below one pixel are raised to one, so the aspect stays finite.
  static void SetSize(glm::ivec2 size);

 private:
  static constexpr glm::ivec2 kDefaultSize{540, 960};
  static inline glm::ivec2 size_ = kDefaultSize;
};

}  // namespace Engine
