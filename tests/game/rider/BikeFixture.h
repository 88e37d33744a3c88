#pragma once
// The small bike (one body, two wheels) shared by the rider tests and bench/bench_physics.cpp.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/rider/BikeController.h"
#include "game/rider/Wheel.h"

namespace Airturn::Test {

constexpr float kWheelRadius = 0.35f;
constexpr float kWheelBase = 1.2f;

/// Bike tuning with round numbers; the signs follow the axes (negative pitches the nose up).
inline void TuneBike(Game::BikeDef& bike) {
  bike.acceleration = 8;
  bike.backWheelTorque = -2;
  bike.maxAngle = 40;
  bike.maxAngleTorque = 6;
  bike.torqueCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  bike.releaseTorque = 3;
  bike.airTorque = -12;
  bike.releaseAirTorque = 5;
  bike.airTorqueMinAngle = -50;
  bike.airTorqueMaxAngle = 70;
  bike.airTorqueCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
}

struct BikeRig {
  Engine::SceneObject* root = nullptr;  ///< holds the CoreDefProvider
  Engine::SceneObject* bike = nullptr;
  Engine::RigidBody* body = nullptr;
  Game::BikeController* controller = nullptr;
  Game::Wheel* back = nullptr;
  Game::Wheel* front = nullptr;
};

/// A wheel under `bike`: a sphere collider, a Wheel and a visual child to spin.
inline Game::Wheel& AddWheel(Engine::SceneObject& bike, const char* name, float z) {
  Engine::SceneObject& w =
      Engine::SceneObject::Create(name, Engine::Ref<Engine::SceneObject>(bike));
  w.transform().SetLocalPosition({0, 0, z});
  w.AddComponent<Engine::SphereCollider>().SetRadius(kWheelRadius);
  Game::Wheel& wheel = w.AddComponent<Game::Wheel>();
  wheel.radius = kWheelRadius;
  wheel.checkGroundDeltaR = 0.05f;
  wheel.rotateSpeedDrag = 0.5f;
  wheel.visual = Engine::SceneObject::Create("visual", Engine::Ref<Engine::SceneObject>(w));
  return wheel;
}

/// The bike with its wheel centres at `position` (wheels touch ground whose top is
/// `position.y - kWheelRadius`): a body kept in the YZ plane with a chassis box, two wheels, a
/// centre-of-mass marker and the controller, under a root that provides `def`.
inline BikeRig BuildBike(const Game::CoreDef& def, const glm::vec3& position) {
  BikeRig rig;
  // Built outside the scene and attached whole, so that every component wakes with its fields set.
  std::unique_ptr<Engine::SceneObject> root = Engine::SceneObject::CreateDetached("rider");
  root->AddComponent<Game::CoreDefProvider>().coreDef = def;
  rig.bike = &Engine::SceneObject::Create("bike", Engine::Ref<Engine::SceneObject>(*root));
  rig.bike->transform().SetPosition(position);
  rig.body = &rig.bike->AddComponent<Engine::RigidBody>();
  rig.body->SetMass(20);
  rig.body->SetAngularDrag(0);
  Engine::MotionConstraints planar;
  planar.freezePositionX = planar.freezeRotationY = planar.freezeRotationZ = true;
  rig.body->SetConstraints(planar);
  Engine::SceneObject& chassis =
      Engine::SceneObject::Create("chassis", Engine::Ref<Engine::SceneObject>(*rig.bike));
  chassis.transform().SetLocalPosition({0, 0.4f, 0});
  chassis.AddComponent<Engine::BoxCollider>().SetSize({0.3f, 0.3f, 1.0f});
  rig.back = &AddWheel(*rig.bike, "backWheel", -kWheelBase / 2);
  rig.front = &AddWheel(*rig.bike, "frontWheel", kWheelBase / 2);
  Engine::SceneObject& com =
      Engine::SceneObject::Create("centerOfMass", Engine::Ref<Engine::SceneObject>(*rig.bike));
  com.transform().SetLocalPosition({0, 0.15f, 0});
  rig.controller = &rig.bike->AddComponent<Game::BikeController>();
  rig.controller->body = *rig.body;
  rig.controller->backWheel = *rig.back;
  rig.controller->frontWheel = *rig.front;
  rig.controller->centerOfMass = com;
  rig.root = &Engine::SceneObject::Attach(std::move(root), {});
  return rig;
}

}  // namespace Airturn::Test
