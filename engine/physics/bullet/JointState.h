#pragma once
// What the back-end keeps for each joint in the world.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/bullet/Convert.h"

class btTypedConstraint;

namespace Engine {
class RigidBody;
}

namespace Engine::Detail {

class BulletWorld;

struct JointState {
  BulletWorld* world = nullptr;
  /// The joint's frame in each object's space (not the centre of mass's), taken once: the rest.
  bool framed = false;
  Pose inA, inB;  ///< inB is in world space when the joint holds to the world
  std::unique_ptr<btTypedConstraint> constraint;  ///< while it acts
  Ref<RigidBody> a, b;                            ///< the bodies it was built between
  bool broken = false;
};

}  // namespace Engine::Detail
