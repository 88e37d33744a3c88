#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/RotationStep.h"
#include "toolkit/fx/FX.h"

namespace Game {

class Player;

/// On the rider: what a landing and a crash sound and look like. A landing after a real jump
/// plays `landFx`, or `trickLandFx` when it paid coins; the start of dying plays `crashFx` (its
/// camera trigger shakes the view). Once the level is won only a paid landing still plays, so
/// the win's own effect is not buried under thuds and crashes against the cubes.
class RiderEffects final : public Engine::Behaviour {
  AIRTURN_OBJECT(RiderEffects, Engine::Behaviour)

 public:
  Engine::Ref<Game::Player> player;      ///< authored
  Engine::Ref<Toolkit::FX> landFx;       ///< may be absent
  Engine::Ref<Toolkit::FX> trickLandFx;  ///< may be absent
  Engine::Ref<Toolkit::FX> crashFx;      ///< may be absent
  /// Seconds in the air below which a touchdown stays quiet: rollers and small hops would
  /// otherwise thud on every bump, and the rider's first frame reports a landing too.
  float minAirTime = 0.25f;

  float AirTime() const { return airTime; }

  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void OnLand(const std::optional<RotationStep>& step);
  void OnDying();

  float airTime = 0;
};

}  // namespace Game
