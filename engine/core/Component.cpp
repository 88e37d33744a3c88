/*
 * Reaches a component's scene object and transform through owner_, and hands its routines to
 * RoutineScheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Engine {

Component::~Component() = default;

// Dereferences without a check, and owner_ starts empty, so a component's constructor must not
// call this.
SceneObject& Component::sceneObject() const { return *owner_.Get(); }

Transform& Component::transform() const { return sceneObject().transform(); }

// Unlike sceneObject(), this accepts an empty owner and answers false.
bool Component::IsActiveAndEnabled() const {
  const SceneObject* o = owner_.Get();
  return enabled_ && o && o->activeInHierarchy();
}

uint64_t Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(uint64_t routine) { RoutineScheduler::Stop(routine); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

}  // namespace Engine
