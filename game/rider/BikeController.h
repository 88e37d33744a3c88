#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/BikeDef.h"
#include "game/flow/CoreBehaviour.h"
#include "game/rider/Wheel.h"

namespace Game {

/// What the control law asks of the body for one physics step.
struct BikeCommand {
  std::optional<float> torque;  ///< about the world right axis, as an angular acceleration
  bool push = false;            ///< add forward × acceleration as a linear acceleration
};

/// The bike's control law: every physics step, from the pedalling flag, the body's pitch and the
/// wheels' ground contact, it adds a pitch torque and, pedalling with the back wheel down, a
/// forward push. Both are accelerations: the body's mass and inertia do not matter.
class BikeController final : public CoreBehaviour {
  AIRTURN_OBJECT(BikeController, CoreBehaviour)

 public:
  Engine::Ref<Engine::RigidBody> body;
  Engine::Ref<Wheel> backWheel;
  Engine::Ref<Wheel> frontWheel;
  Engine::Ref<Engine::SceneObject> centerOfMass;  ///< may be absent
  bool Accelerate = false;                        ///< pedalling, set by the player's touch

  /// True when either wheel is on the ground.
  bool OnGround() const;

  /// The control law for one step; `pitch` in degrees, positive nose-up.
  static BikeCommand Command(const BikeDef& def, bool accelerate, bool backOnGround,
                             bool frontOnGround, float pitch);

  void Awake() override;
  void FixedUpdate() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
