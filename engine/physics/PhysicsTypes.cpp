/*
 * Registers the rigid body, the colliders, the joints and the layer settings with TypeRegistry in
 * a single call. The list is kept by hand, so a new physics type that assets should be able to
 * name needs its own line here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayerSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterPhysicsTypes() {
  TypeRegistry::Register<RigidBody>();
  TypeRegistry::Register<Collider>();
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<SphereCollider>();
  TypeRegistry::Register<CapsuleCollider>();
  TypeRegistry::Register<MeshCollider>();
  TypeRegistry::Register<Joint>();
  TypeRegistry::Register<HingeJoint>();
  TypeRegistry::Register<BallJoint>();
  TypeRegistry::Register<FixedJoint>();
  TypeRegistry::Register<PhysicsLayerSettings>();
}

}  // namespace Engine
