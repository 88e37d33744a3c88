#pragma once
// What a rigid body asks of its Bullet body. Each call first applies a pending rebuild, so that
// nothing stale is read or written; outside the world (a null state) there is no Bullet body and
// the caller keeps its own values.
#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/ForceMode.h"

namespace Engine::Detail {

struct BodyState;

/// True when `state` has a Bullet body (after applying a pending rebuild).
bool Live(const std::unique_ptr<BodyState>& state);

glm::vec3 LinearVelocity(const BodyState& s);
glm::vec3 AngularVelocity(const BodyState& s);
/// Sets a velocity (frozen axes stay still) and wakes the body.
void SetLinearVelocity(BodyState& s, const glm::vec3& v);
void SetAngularVelocity(BodyState& s, const glm::vec3& w);
bool IsAwake(const BodyState& s);
void WakeUp(BodyState& s);
/// Stops the body and puts it to sleep.
void PutToSleep(BodyState& s);
/// A force or torque of any mode, with the body's mass for `ForceMode::Force`; wakes the body.
void PushLinear(BodyState& s, const glm::vec3& force, ForceMode mode, float mass);
void PushAngular(BodyState& s, const glm::vec3& torque, ForceMode mode);

}  // namespace Engine::Detail
