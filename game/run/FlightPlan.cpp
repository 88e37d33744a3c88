/*
 * Predicts where an airborne bike will touch down by stepping its motion forward in time. Each
 * step asks the game's own control law for a torque, updates speed and pitch, and then tests both
 * wheels against the track profile. The first contact ends the flight.
 */
#include "game/run/FlightPlan.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/rider/BikeController.h"

namespace Game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Turns a point of the body's frame by `pitch` (nose-up positive) about the right axis.
glm::vec3 Pitched(const glm::vec3& p, float pitch) {
  const float c = std::cos(pitch / kDegreesPerRadian), s = std::sin(pitch / kDegreesPerRadian);
  // At a pitch of 90 a point one unit ahead, (0, 0, 1), ends up at (0, 1, 0), straight above.
  return {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
}

// Brings the angle into -180 to 180, so 370 becomes 10 and 190 becomes -170.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

FlightPlan::Touchdown FlightPlan::Fly(const State& state, const Bike& bike, const BikeDef& def,
                                      const TrackProfile& track, bool held, float dt) {
  const glm::vec3 g = Engine::Physics::gravity();
  glm::vec3 com = state.centreOfMass, v = state.velocity;
  float pitch = state.pitch, rate = state.pitchRate;
  Touchdown t;
  for (float time = 0; time < kHorizon; time += dt) {
    // As a physics step does it: the control law, drag, then the accelerations.
    const BikeCommand c = BikeController::Command(def, held, false, false, Wrapped(pitch));
    v = v / (1 + bike.drag * dt) + g * dt;
    rate =
        rate / (1 + bike.angularDrag * dt) - (c.torque ? *c.torque : 0.0f) * kDegreesPerRadian * dt;
    com += v * dt;
    pitch += rate * dt;
    t.time = time + dt;
    t.pitch = pitch;
    for (const glm::vec3& wheel : bike.wheels) {
      const glm::vec3 w = com + Pitched(wheel - bike.centreOfMass, pitch);
      const std::optional<TrackProfile::Ground> ground = track.At(w.z);
      if (!ground) continue;
      // On a slope the wheel touches before its centre is one radius above the ground: radius 0.5
      // at 60 degrees gives 1.
      const float reach = bike.wheelRadius / std::cos(ground->slope / kDegreesPerRadian);
      if (w.y - ground->height <= reach) {
        t.found = true;
        t.slope = ground->slope;
        return t;
      }
    }
  }
  return t;
}

}  // namespace Game
