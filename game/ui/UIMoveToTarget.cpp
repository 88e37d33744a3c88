/*
 * Runs the move as a routine that rewrites `anchoredPosition` once a frame. `StartMove` does not
 * stop a run in progress, so `OnEnable` and an `autoStart` in `Start` each launch their own, and
 * all of them write the same position.
 */
#include "game/ui/UIMoveToTarget.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "toolkit/core/ComponentsUtils.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Game {

void UIMoveToTarget::StartMove() { StartRoutine(MoveRun()); }

Engine::UI::RectTransform* UIMoveToTarget::Rect() {
  // Goes through the cached `rectTransform`, so callers need not wait for `Start`.
  Toolkit::ComponentsUtils::GetRequiredComponent(*this, rectTransform);
  return rectTransform.Get();
}

void UIMoveToTarget::OnEnable() { StartMove(); }

void UIMoveToTarget::Start() {
  if (!Rect())
    Engine::Log::Error("UIMoveToTarget needs a RectTransform on " + sceneObject().name(),
                       &sceneObject());
  if (autoStart) StartMove();
}

Engine::Routine UIMoveToTarget::MoveRun() {
  co_await Engine::EndOfFrame{};
  co_await Engine::Seconds{initialDelay};
  Engine::UI::RectTransform* rect = Rect();
  if (!rect) co_return;
  float remaining = animDuration;
  // Read only now, so that a run started later begins where the earlier ones have got to.
  const glm::vec2 start = rect->anchoredPosition;
  const Engine::UI::RectTransform* to = target.Get();
  // Fixed for the whole run: a target that moves later is not followed. With no target the
  // distance is zero, so the element stays put while the time still passes and `onMoveDone` still
  // fires.
  const glm::vec2 distance = to ? glm::vec2(to->localPosition()) - start : glm::vec2(0.0f);
  // A duration of zero or less skips the loop, so the division below never sees zero.
  while (remaining > 0) {
    // With a duration of 0.5, 0.02 remaining and a frame of 0.03, this gives -0.01 and t = 1.02.
    remaining -= static_cast<float>(Engine::Time::deltaTime());
    // Past the end on the last frame: the curves say what happens beyond 1.
    const float t = 1 - remaining / animDuration;
    rect->anchoredPosition = {start.x + xCurve.Evaluate(t) * distance.x,
                              start.y + yCurve.Evaluate(t) * distance.y};
    co_await Engine::EndOfFrame{};
  }
  // Listeners are called before the release, while the element is still out of its pool.
  onMoveDone.Invoke();
  if (destroyOnEnd) Toolkit::Pooling::PoolsManager::ReleaseObject(sceneObject());
}

void UIMoveToTarget::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "target", target);
  Engine::Field(v, "initialDelay", initialDelay);
  Engine::Field(v, "animDuration", animDuration);
  Engine::Field(v, "xCurve", xCurve);
  Engine::Field(v, "yCurve", yCurve);
  Engine::Field(v, "autoStart", autoStart);
  Engine::Field(v, "destroyOnEnd", destroyOnEnd);
  Engine::Field(v, "onMoveDone", onMoveDone);
}

void UIMoveToTarget::DeclareMethods(Engine::MethodList& m) {
  m.Add("StartMove", &UIMoveToTarget::StartMove);
}

}  // namespace Game
