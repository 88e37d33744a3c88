#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/RotationStep.h"
#include "game/rider/ScoreController.h"

namespace Game {

class CoreController;
class Player;

/// What earns points in a run: every paid landing of the run in play, worth more for each
/// further whole turn of the same jump (n turns pay `pointsPerTurn` × n(n+1)/2: 1, 3, 6 times),
/// and clearing the level (`LevelCleared`, bound in the scene to the core controller's
/// `onGameWon`). It only announces points on `onScore`, which the scene binds to the run's score
/// counter, `ScoreController.IncScore`.
///
/// Clearing the level also pays `levelClearedCoins` to the run's coins, like a landing does: every
/// other coin comes from a landing, and a player who lands the first jump of a level and then
/// crashes to replay it would otherwise out-earn one who clears levels.
class ScoreRules final : public Engine::Component {
  AIRTURN_OBJECT(ScoreRules, Engine::Component)

 public:
  Engine::Ref<CoreController> core;
  static constexpr int32_t kMostPointsPerTurn = 10'000;  ///< bounds checked at load
  static constexpr int32_t kMostClearedPoints = 1'000'000;
  static constexpr int32_t kMostClearedCoins = 100'000;
  int32_t pointsPerTurn = 0;
  int32_t levelClearedPoints = 0;
  int32_t levelClearedCoins = 0;
  ScoreEvent onScore;

  /// The points of a landing of `turns` whole turns (0 for none or for turning forward).
  int32_t LandingPoints(int32_t turns) const;
  /// Pays `levelClearedPoints` and `levelClearedCoins`.
  void LevelCleared();

  static void DeclareMethods(Engine::MethodList& m);
  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  // Follows the landings of the rider that each warm-up creates.
  void Watch();
  void OnLand(const Player& player, const std::optional<RotationStep>& step);
  void Pay(int32_t points, const Engine::SceneObject* from);
};

}  // namespace Game
