/*
 * Resets the shared input state on construction and destruction; each frame opens the state's
 * frame before polling the source into it.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace Engine {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
  Input::state().Reset();
}

InputSystem::~InputSystem() { Input::state().Reset(); }

void InputSystem::BeginFrame() {
  InputState& state = Input::state();
  state.BeginFrame();
  source_->Poll(state);
}

}  // namespace Engine
