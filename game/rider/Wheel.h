#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// A bike wheel: at every physics step it tests for ground (a sphere of `radius` +
/// `checkGroundDeltaR` against the "Ground" layer); every frame it spins `visual` by the distance
/// rolled along the bike, or lets the spin run down in the air.
class Wheel final : public Engine::Behaviour {
  AIRTURN_OBJECT(Wheel, Engine::Behaviour)

 public:
  float radius = 0.5f;          ///< world units; must be positive
  float checkGroundDeltaR = 0;  ///< reach of the ground test beyond the radius
  float rotateSpeedDrag = 0;    ///< per second, while airborne
  Engine::Ref<Engine::SceneObject> visual;

  /// The result of the last ground test; false until the first physics step.
  bool OnGround() const { return onGround; }
  void SetOnGround(bool value) { onGround = value; }
  /// Current visual spin rate, radians per second (positive rolls forward).
  float WheelSpeed() const { return wheelSpeed; }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  // Turns `visual` about the world right axis; positive moves its top forward.
  void Spin(float radians);

  bool onGround = false;
  uint32_t checkLayer = 0;
  glm::vec3 prevPos{0.0f};  // the first grounded frame measures from the origin
  float wheelSpeed = 0;
};

}  // namespace Game
