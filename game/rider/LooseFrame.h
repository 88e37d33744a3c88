#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/rider/RagdollController.h"

namespace Game {

/// The bike's main body as it carries on as a bare frame once the bike's ragdoll comes loose:
/// the colliders that stood for the rider (whose own ragdoll takes their place) leave it, and the
/// frame's tubes, off while riding so as not to change how the bike rides, join it; and it
/// weighs and balances as a frame alone.
class LooseFrame final : public Engine::Component {
  AIRTURN_OBJECT(LooseFrame, Engine::Component)

 public:
  Engine::Ref<RagdollController> ragdoll;  ///< the bike's ragdoll
  Engine::Ref<Engine::RigidBody> body;     ///< the bike's main body
  /// The bare frame's mass (kg): while riding the body weighs as bike and rider together.
  float bareMass = 1;
  std::vector<Engine::Ref<Engine::Collider>> leave;  ///< switched off as the bike comes apart
  std::vector<Engine::Ref<Engine::Collider>> join;   ///< switched on then

  void ComeApart();

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
