#pragma once
#include <memory>

#include "engine/physics/bullet/Convert.h"

namespace Engine {
class Joint;
}

namespace Engine::Detail {

/// The joint's frame in the world at `at`: its axis is the frame's X for a ball joint (Bullet's
/// twist axis) and its Z for a hinge (Bullet's hinge axis).
Pose JointFrame(const Joint& joint, const glm::vec3& at, const glm::vec3& worldAxis);

/// The Bullet constraint for `joint` between `a` and `b` (the fixed world body when `b` is null),
/// with its frame in each body's centre-of-mass space.
std::unique_ptr<btTypedConstraint> BuildConstraint(const Joint& joint, btRigidBody& a,
                                                   btRigidBody* b, const btTransform& inA,
                                                   const btTransform& inB);

}  // namespace Engine::Detail
