/*
 * Splits the bike's physics step in two: the static Command decides from plain values, while
 * FixedUpdate gathers those values and applies the answer to the body. Command picks one of five
 * cases from the pedal flag and the two wheel contacts, and two helpers work out the torques that
 * depend on pitch. An empty torque in the result means that no torque is added in that step.
 */
#include "game/rider/BikeController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/rider/Pitch.h"

namespace Game {
namespace {

// A missing wheel counts as off the ground.
bool Down(const Engine::Ref<Wheel>& w) { return w && w->OnGround(); }

// Pedalling on the ground: blends from backWheelTorque at level to maxAngleTorque at maxAngle.
float GroundTorque(const BikeDef& def, float pitch) {
  // A maxAngle of 0 (or less) has no range to blend over: it reads as level.
  const float position =
      def.maxAngle > 0 ? std::clamp(pitch, 0.0f, def.maxAngle) / def.maxAngle : 0.0f;
  // The clamp keeps an overshooting curve between the two torques: with backWheelTorque 10,
  // maxAngleTorque 2 and g = 0.25 the result is 8.
  const float g = std::clamp(def.torqueCurve.Evaluate(position), 0.0f, 1.0f);
  return def.backWheelTorque + (def.maxAngleTorque - def.backWheelTorque) * g;
}

// Released in the air: a curve-shaped torque, only strictly inside the pitch window.
std::optional<float> ReleaseAirTorque(const BikeDef& def, float pitch) {
  const float lo = def.airTorqueMinAngle, hi = def.airTorqueMaxAngle;
  // Written as a negated test so that a NaN pitch also ends here without torque.
  if (!(pitch > lo && pitch < hi)) return std::nullopt;
  const float t = hi == lo ? 0.0f : std::clamp((pitch - lo) / (hi - lo), 0.0f, 1.0f);
  const float torque =
      def.releaseAirTorque * std::clamp(def.airTorqueCurve.Evaluate(t), 0.0f, 1.0f);
  if (torque == 0) return std::nullopt;
  return torque;
}

}  // namespace

bool BikeController::OnGround() const { return Down(frontWheel) || Down(backWheel); }

BikeCommand BikeController::Command(const BikeDef& def, bool accelerate, bool backOnGround,
                                    bool frontOnGround, float pitch) {
  const bool grounded = backOnGround || frontOnGround;
  // Either wheel is enough for the ground torque, but the push needs the back one. Pedalling is
  // settled in these two lines, so the cases below see only a released pedal.
  if (accelerate && grounded) return {GroundTorque(def, pitch), backOnGround};
  if (accelerate) return {def.airTorque, false};
  if (backOnGround) return {def.releaseTorque, false};
  // Coasting on the front wheel alone gets no torque, even when the pitch lies inside the air
  // window.
  if (frontOnGround) return {};
  return {ReleaseAirTorque(def, pitch), false};
}

void BikeController::Awake() {
  if (Engine::RigidBody* b = body.Get(); b && centerOfMass)
    b->SetCenterOfMass(centerOfMass->transform().localPosition());
}

void BikeController::FixedUpdate() {
  Engine::RigidBody* b = body.Get();
  const Game::CoreDef* def = CoreDef();
  if (!b || !def) return;
  const BikeCommand c =
      Command(def->bike, Accelerate, Down(backWheel), Down(frontWheel), PitchDegrees(b->forward()));
  if (c.torque) b->AddTorque({*c.torque, 0.0f, 0.0f}, Engine::ForceMode::Acceleration);
  if (c.push) b->AddForce(b->forward() * def->bike.acceleration, Engine::ForceMode::Acceleration);
}

void BikeController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "body", body);
  Engine::Field(v, "backWheel", backWheel);
  Engine::Field(v, "frontWheel", frontWheel);
  Engine::Field(v, "centerOfMass", centerOfMass);
}

}  // namespace Game
