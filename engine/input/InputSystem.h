#pragma once
#include <memory>

#include "engine/core/Loop.h"
#include "engine/input/InputSource.h"

namespace Engine {

/// Takes the input's turn at the start of the frame: begins the frame of the shared state and
/// lets its source report what happened since the last frame.
class InputSystem final : public LoopSystem {
 public:
  explicit InputSystem(std::unique_ptr<InputSource> source);
  /// Leaves no input behind for the next loop.
  ~InputSystem() override;

  void BeginFrame() override;

 private:
  std::unique_ptr<InputSource> source_;
};

}  // namespace Engine
