/*
 * Makes a wheel look as if it rolls. The physics step refreshes the ground flag, and the frame
 * update reads it to choose between spin derived from travel and spin left over from the last
 * grounded frame.
 */
#include "game/rider/Wheel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"

namespace Game {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void Wheel::Awake() { checkLayer = Engine::PhysicsLayers::GetMask("Ground"); }

void Wheel::FixedUpdate() {
  onGround =
      Engine::Physics::CheckSphere(transform().position(), radius + checkGroundDeltaR, checkLayer);
}

void Wheel::Update() {
  const glm::vec3 position = transform().position();
  const float dt = Engine::Time::deltaTime();
  if (onGround) {
    glm::vec3 d = position - prevPos;
    // World x is dropped so that sideways drift does not turn the wheel.
    d.x = 0;
    const Engine::SceneObject* parent = sceneObject().parent();
    const float rolled =
        glm::dot(d, parent ? parent->transform().forward() : transform().forward());
    // A zero radius or a stopped clock would turn the spin into infinities.
    const float turned = radius > 0 ? rolled / radius : 0.0f;
    // With radius 0.5, moving 0.25 forward gives 0.5 radians; over 0.02 s that is a speed of 25.
    // Moving backward gives a negative turn.
    Spin(turned);
    if (dt > 0) wheelSpeed = turned / dt;
  } else {
    Spin(wheelSpeed * dt);
    // Drag 0.5 at 0.02 s keeps 99% of the speed per frame.
    wheelSpeed *= 1.0f - rotateSpeedDrag * dt;
  }
  // Updated in the air too, so the first frame after touchdown measures one frame's travel and not
  // the whole jump.
  prevPos = position;
}

void Wheel::Spin(float radians) {
  Engine::SceneObject* v = visual.Get();
  if (!v || radians == 0) return;
  const float degrees = radians * kRadiansToDegrees;
  Engine::Transform& t = v->transform();
  t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) * t.rotation());
}

void Wheel::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "radius", radius);
  Engine::Field(v, "checkGroundDeltaR", checkGroundDeltaR);
  Engine::Field(v, "rotateSpeedDrag", rotateSpeedDrag);
  Engine::Field(v, "visual", visual);
}

}  // namespace Game
