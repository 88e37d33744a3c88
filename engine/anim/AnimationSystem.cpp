#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"

namespace Engine {

AnimationSystem& AnimationSystem::Of(Loop& loop) {
  if (auto* s = loop.FindSystem<AnimationSystem>()) return *s;
  return static_cast<AnimationSystem&>(loop.AddSystem(std::make_unique<AnimationSystem>()));
}

void AnimationSystem::Add(AnimationController& c) { controllers_.Add(c); }

void AnimationSystem::Remove(const AnimationController& c) { controllers_.Remove(c); }

void AnimationSystem::AfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  controllers_.ForEach([&](AnimationController& c) { c.Evaluate(c.unscaledTime ? unscaled : scaled); });
}

}  // namespace Engine
