#pragma once
#include "engine/core/ComponentSet.h"

namespace Engine {

class AnimationController;

/// Evaluates the loop's enabled animation controllers of active objects once per frame, after
/// Update and its routines, in the order they were enabled. Controllers join it (adding it to the
/// loop when it is missing) when they are enabled.
class AnimationSystem final : public ComponentSystem<AnimationSystem, AnimationController> {
 public:
  void AfterUpdate() override;
};

}  // namespace Engine
