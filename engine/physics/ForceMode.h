#pragma once
#include "engine/reflect/Enum.h"

namespace Engine {

/// How `RigidBody::AddForce` and `AddTorque` read their vector.
enum class ForceMode {
  Force,          ///< over the next step, through mass and inertia: Δv = F/m·dt
  Acceleration,   ///< over the next step, mass and inertia ignored: Δv = a·dt, Δω = T·dt
  Impulse,        ///< at once, through mass and inertia: Δv = J/m
  VelocityChange  ///< at once, mass and inertia ignored: Δv = v
};
AIRTURN_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

}  // namespace Engine
