#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Game {

/// Moves a UI element to `target` over `animDuration` of game time, each axis along its own
/// curve of normalised time, after `initialDelay`; then reports `onMoveDone` and, with
/// `destroyOnEnd`, goes back to its pool. Every activation starts a move; so does `StartMove`,
/// and the first frame when `autoStart`. Runs started together each go the whole way; the first
/// to end a pooled element's move ends the others by releasing it.
class UIMoveToTarget final : public Engine::Behaviour,
                             public Toolkit::Pooling::PooledObjectListener {
  AIRTURN_OBJECT(UIMoveToTarget, Engine::Behaviour)

 public:
  Engine::Ref<Engine::UI::RectTransform> rectTransform;  ///< its own, found on the first frame
  Engine::Ref<Engine::UI::RectTransform> target;  ///< should share the element's parent space
  float initialDelay = 0;
  float animDuration = 0.5f;
  Engine::AnimationCurve xCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::AnimationCurve yCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool autoStart = true;
  bool destroyOnEnd = false;
  Engine::EventList<> onMoveDone;

  void StartMove();
  /// Its own rectangle, looked up now if the first frame has not come yet.
  Engine::UI::RectTransform* Rect();

  void OnEnable() override;
  void Start() override;
  void OnRelease() override {}
  void OnReset() override {}

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  Engine::Routine MoveRun();
};

}  // namespace Game
