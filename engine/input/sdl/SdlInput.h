#pragma once
#include <functional>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace Engine {

/// Input from SDL's events: fingers are touches; without a touch screen the left mouse button
/// is the first touch, with the same phases. The mouse (and the finger SDL turns into a mouse)
/// is the primary pointer. The event pump hands the events over with `Push`.
class SdlInput final : public InputSource {
 public:
  /// `windowSize` gives the window's size in pixels, to turn SDL's top-left coordinates into
  /// bottom-left ones.
  explicit SdlInput(std::function<glm::ivec2()> windowSize);

  /// Keeps one event for the next `Poll`; events that are not input are ignored then.
  void Push(const SDL_Event& event) { queued_.push_back(event); }
  void Poll(InputState& state) override;

  /// The key an SDL key code stands for; None for keys the game does not read.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  void Apply(const SDL_Event& e, InputState& state);
  void ApplyMouseButton(const SDL_MouseButtonEvent& e, InputState& state);
  void ApplyFinger(const SDL_TouchFingerEvent& e, InputState& state);
  glm::vec2 FromMouse(int x, int y) const;
  glm::vec2 FromFinger(float x, float y) const;

  std::function<glm::ivec2()> windowSize_;
  std::vector<SDL_Event> queued_;
  bool mouseTouch_ = false;  // the left button is being reported as the first touch
};

}  // namespace Engine
