#include "engine/physics/bullet/JointBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/Joint.h"

namespace Engine::Detail {
namespace {

// A right-handed basis whose column `main` is `axis`.
glm::quat Basis(glm::vec3 axis, int main) {
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 v = glm::cross(axis, u);
  // Columns (u, v, axis) are right-handed; rotate them so that `axis` lands on column `main`.
  const glm::mat3 m = main == 2 ? glm::mat3(u, v, axis) : glm::mat3(axis, u, v);
  return glm::quat_cast(m);
}

float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }

}  // namespace

Pose JointFrame(const Joint& joint, const glm::vec3& at, const glm::vec3& worldAxis) {
  return {at, Basis(worldAxis, dynamic_cast<const HingeJoint*>(&joint) ? 2 : 0)};
}

std::unique_ptr<btTypedConstraint> BuildConstraint(const Joint& joint, btRigidBody& a,
                                                   btRigidBody* b, const btTransform& inA,
                                                   const btTransform& inB) {
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
    auto c = std::make_unique<btHingeConstraint>(a, other, inA, inB);
    if (h->useLimits) c->setLimit(Radians(h->lowerLimit), Radians(h->upperLimit));
    return c;
  }
  if (const auto* s = dynamic_cast<const BallJoint*>(&joint)) {
    // Without limits, a plain point joint. With them, angular limits per axis (twist about X,
    // the swings about Y and Z) on Bullet's second six-axis constraint: its cone-and-twist one
    // chatters at rest where limits and contacts meet, and a resting ragdoll never sleeps.
    if (s->swingLimit1 >= 180 && s->swingLimit2 >= 180 && s->twistLimit >= 180)
      return std::make_unique<btPoint2PointConstraint>(a, other, inA.getOrigin(), inB.getOrigin());
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, other, inA, inB, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    // The middle axis of the rotation order cannot reach a quarter turn (checked at load).
    const btVector3 limit(Radians(s->twistLimit), Radians(std::min(s->swingLimit1, 89.0f)),
                          Radians(s->swingLimit2));
    c->setAngularLowerLimit(-limit);
    c->setAngularUpperLimit(limit);
    return c;
  }
  return std::make_unique<btFixedConstraint>(a, other, inA, inB);
}

}  // namespace Engine::Detail
