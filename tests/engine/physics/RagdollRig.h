#pragma once
// An 11-body ragdoll of capsules and joints, shared by the joint tests and bench/bench_physics.cpp.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace Airturn::Test {

struct RagdollRig {
  Engine::SceneObject* root = nullptr;
  std::vector<Engine::RigidBody*> bodies;  ///< pelvis first
  std::vector<Engine::Joint*> joints;
};

namespace Detail {

inline Engine::RigidBody& Part(RagdollRig& rig, const std::string& name, glm::vec3 at,
                               Engine::CapsuleAxis axis, float radius, float height, float mass) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name, Engine::Ref(*rig.root));
  o.transform().SetLocalPosition(at);
  auto& body = o.AddComponent<Engine::RigidBody>();
  body.SetMass(mass);
  body.SetAngularDrag(2);  // limp limbs lose their spin quickly, as a body does
  body.SetDrag(0.05f);
  auto& capsule = o.AddComponent<Engine::CapsuleCollider>();
  capsule.SetDirection(axis);
  capsule.SetRadius(radius);
  capsule.SetHeight(height);
  rig.bodies.push_back(&body);
  return body;
}

template <class J>
J& Join(RagdollRig& rig, Engine::RigidBody& child, Engine::RigidBody& parent, glm::vec3 anchor,
        glm::vec3 axis) {
  auto& j = child.sceneObject().AddComponent<J>();
  j.connectedBody = Engine::Ref(parent);
  j.anchor = anchor;
  j.axis = axis;
  rig.joints.push_back(&j);
  return j;
}

inline void Ball(RagdollRig& rig, Engine::RigidBody& child, Engine::RigidBody& parent,
                 glm::vec3 anchor, glm::vec3 axis, float swing1, float swing2, float twist) {
  auto& j = Join<Engine::BallJoint>(rig, child, parent, anchor, axis);
  j.swingLimit1 = swing1;
  j.swingLimit2 = swing2;
  j.twistLimit = twist;
}

inline void Hinge(RagdollRig& rig, Engine::RigidBody& child, Engine::RigidBody& parent,
                  glm::vec3 anchor, glm::vec3 axis, float lower, float upper) {
  auto& j = Join<Engine::HingeJoint>(rig, child, parent, anchor, axis);
  j.useLimits = true;
  j.lowerLimit = lower;
  j.upperLimit = upper;
}

}  // namespace Detail

/// A standing figure about 1.8 m tall whose feet are `at`: pelvis, spine, head, upper and lower
/// arms and legs (11 capsules, 59 kg), held by 10 joints (balls at the hips, shoulders, waist and
/// neck; hinges at the elbows and knees). Built as children of one object without a body.
inline RagdollRig BuildRagdoll(glm::vec3 at) {
  using Engine::CapsuleAxis;
  using namespace Detail;
  RagdollRig rig;
  rig.root = &Engine::SceneObject::Create("ragdoll");
  rig.root->transform().SetPosition(at);
  auto& pelvis = Part(rig, "pelvis", {0, 1.0f, 0}, CapsuleAxis::X, 0.12f, 0.34f, 10);
  auto& spine = Part(rig, "spine", {0, 1.3f, 0}, CapsuleAxis::Y, 0.13f, 0.4f, 12);
  auto& head = Part(rig, "head", {0, 1.65f, 0}, CapsuleAxis::Y, 0.1f, 0.25f, 5);
  Ball(rig, spine, pelvis, {0, -0.15f, 0}, {0, 1, 0}, 30, 30, 20);
  Ball(rig, head, spine, {0, -0.125f, 0}, {0, 1, 0}, 40, 40, 40);
  for (const float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "L" : "R";
    auto& upperArm =
        Part(rig, "upperArm" + s, {0.35f * side, 1.42f, 0}, CapsuleAxis::X, 0.05f, 0.3f, 2.5f);
    auto& lowerArm =
        Part(rig, "lowerArm" + s, {0.65f * side, 1.42f, 0}, CapsuleAxis::X, 0.045f, 0.3f, 1.5f);
    auto& upperLeg =
        Part(rig, "upperLeg" + s, {0.1f * side, 0.65f, 0}, CapsuleAxis::Y, 0.07f, 0.45f, 8);
    auto& lowerLeg =
        Part(rig, "lowerLeg" + s, {0.1f * side, 0.22f, 0}, CapsuleAxis::Y, 0.06f, 0.42f, 4);
    Ball(rig, upperArm, spine, {-0.15f * side, 0, 0}, {side, 0, 0}, 70, 70, 40);
    // Hinge limits leave the straight rest pose a little room: a limb resting on its limit
    // would chatter against it.
    Hinge(rig, lowerArm, upperArm, {-0.15f * side, 0, 0}, {0, 1, 0}, side < 0 ? -10 : -130,
          side < 0 ? 130 : 10);
    Ball(rig, upperLeg, pelvis, {0, 0.2f, 0}, {0, -1, 0}, 60, 30, 20);
    Hinge(rig, lowerLeg, upperLeg, {0, 0.2f, 0}, {1, 0, 0}, -10, 130);
  }
  return rig;
}

}  // namespace Airturn::Test
