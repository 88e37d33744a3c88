/*
 * Counts the delay down by frame time and hands the object to PoolsManager at zero; with a delay
 * of 1 and frames of 0.25 s, that is the fourth Update.
 */
#include "toolkit/pooling/DelayedDestroy.h"

#include "engine/core/Time.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit::Pooling {

void DelayedDestroy::Start() { remainingDelay = delay; }

void DelayedDestroy::Update() {
  remainingDelay -= unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  if (remainingDelay <= 0) PoolsManager::ReleaseObject(sceneObject());
}

// Reloads the countdown on reuse, since the last run left it at or below zero.
void DelayedDestroy::OnReset() { remainingDelay = delay; }

void DelayedDestroy::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "delay", delay);
  Engine::Field(v, "unscaledTime", unscaledTime);
}

}  // namespace Toolkit::Pooling
