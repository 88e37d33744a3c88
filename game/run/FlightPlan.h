#pragma once
#include <glm/vec3.hpp>

#include "game/flow/BikeDef.h"
#include "game/levelgen/TrackProfile.h"

namespace Game {

/// The bot's foresight in the air: the bike flown forward under the control law, finger held or
/// lifted throughout, until a wheel meets the track.
class FlightPlan {
 public:
  /// The airborne bike as the physics sees it (pitch in degrees, positive nose-up).
  struct State {
    glm::vec3 centreOfMass;
    glm::vec3 velocity;
    float pitch;
    float pitchRate;  ///< degrees per second
  };
  /// What the control law and the wheels need; positions are in the body's own frame.
  struct Bike {
    glm::vec3 centreOfMass;
    glm::vec3 wheels[2];
    float wheelRadius;
    float drag;
    float angularDrag;
  };
  struct Touchdown {
    bool found = false;  ///< false: no track met within the horizon (a fall)
    float time = 0;
    float pitch = 0;  ///< unwrapped from the state's pitch: a whole back loop adds 360
    float slope = 0;  ///< of the track where the wheel meets it
  };

  static constexpr float kHorizon = 4;  // seconds

  /// Flies `state` forward at steps of `dt` with the finger `held` the whole time.
  static Touchdown Fly(const State& state, const Bike& bike, const BikeDef& def,
                       const TrackProfile& track, bool held, float dt);
};

}  // namespace Game
