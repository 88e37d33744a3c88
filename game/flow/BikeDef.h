#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/Field.h"

namespace Game {

/// Bike control-law tuning. Torques and the acceleration are accelerations (mass does not
/// matter); angles are signed pitch degrees about the world right axis.
struct BikeDef {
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
  }
};

}  // namespace Game
