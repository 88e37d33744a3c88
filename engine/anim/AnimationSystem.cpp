/*
 * Hands each member controller the frame's time step, unscaled if its unscaledTime is set and
 * scaled otherwise.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"

namespace Engine {

void AnimationSystem::AfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  members_.ForEach([&](AnimationController& c) { c.Evaluate(c.unscaledTime ? unscaled : scaled); });
}

}  // namespace Engine
