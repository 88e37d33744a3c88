#pragma once
#include <cmath>
#include <utility>

#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

/// Bike control-law tuning. Torques and the acceleration are accelerations (mass does not
/// matter); angles are signed pitch degrees about the world right axis.
struct BikeDef {
  /// The largest torque or acceleration taken at load: far past any tuning, well short of what
  /// turns the bike's state into infinities within a step.
  static constexpr float kMostPush = 1000.0f;

  float acceleration = 0;     ///< forward, pedalling with the back wheel down
  float backWheelTorque = 0;  ///< pedalling on the ground at zero pitch
  float maxAngle = 0;         ///< pitch where the ground torque reaches maxAngleTorque
  float maxAngleTorque = 0;
  Engine::AnimationCurve torqueCurve;  ///< pitch / maxAngle (0..1) to the torque blend
  float releaseTorque = 0;             ///< not pedalling, back wheel down
  float airTorque = 0;                 ///< pedalling in the air
  float releaseAirTorque = 0;          ///< peak, not pedalling, no wheel down
  float airTorqueMinAngle = 0;         ///< exclusive bounds of the releaseAirTorque window
  float airTorqueMaxAngle = 0;
  Engine::AnimationCurve airTorqueCurve;  ///< position in the window (0..1) to its fraction

  /// Whether every key of `curve` keeps its value and tangents within `kMostPush`.
  static bool WithinPush(const Engine::AnimationCurve& curve) {
    for (const Engine::Keyframe& k : curve.keys())
      for (const float x : {k.value, k.inTangent, k.outTangent})
        if (!(std::abs(x) <= kMostPush)) return false;
    return true;
  }

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "acceleration", acceleration);
    Engine::Field(v, "backWheelTorque", backWheelTorque);
    Engine::Field(v, "maxAngle", maxAngle);
    Engine::Field(v, "maxAngleTorque", maxAngleTorque);
    Engine::Field(v, "torqueCurve", torqueCurve);
    Engine::Field(v, "releaseTorque", releaseTorque);
    Engine::Field(v, "airTorque", airTorque);
    Engine::Field(v, "releaseAirTorque", releaseAirTorque);
    Engine::Field(v, "airTorqueMinAngle", airTorqueMinAngle);
    Engine::Field(v, "airTorqueMaxAngle", airTorqueMaxAngle);
    Engine::Field(v, "airTorqueCurve", airTorqueCurve);
    Engine::RejectOutside(v, "acceleration", acceleration, -kMostPush, kMostPush);
    Engine::RejectOutside(v, "backWheelTorque", backWheelTorque, -kMostPush, kMostPush);
    Engine::RejectOutside(v, "maxAngleTorque", maxAngleTorque, -kMostPush, kMostPush);
    Engine::RejectOutside(v, "releaseTorque", releaseTorque, -kMostPush, kMostPush);
    Engine::RejectOutside(v, "airTorque", airTorque, -kMostPush, kMostPush);
    Engine::RejectOutside(v, "releaseAirTorque", releaseAirTorque, -kMostPush, kMostPush);
    // The curves scale those torques.
    for (const auto& [name, curve] :
         {std::pair{"torqueCurve", &torqueCurve}, std::pair{"airTorqueCurve", &airTorqueCurve}})
      if (!WithinPush(*curve)) v.Reject(name, "keys need values and tangents from -1000 to 1000");
    Engine::RejectOutside(v, "maxAngle", maxAngle, 0.0f, 180.0f);
    Engine::RejectOutside(v, "airTorqueMinAngle", airTorqueMinAngle, -180.0f, 180.0f);
    Engine::RejectOutside(v, "airTorqueMaxAngle", airTorqueMaxAngle, -180.0f, 180.0f);
  }
};

}  // namespace Game
