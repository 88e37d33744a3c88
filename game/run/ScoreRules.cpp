/*
 * Turns landings and cleared levels into score events. Each warm-up leads to a subscription on the
 * current player's landings; a landing must pass the state check in OnLand, is priced by
 * LandingPoints and leaves through Pay, the one place that raises onScore. LevelCleared also ends
 * in Pay but skips the state check, and sends its coins straight to the core controller's
 * currencies.
 */
#include "game/run/ScoreRules.h"

#include "engine/reflect/Method.h"
#include "game/rider/Player.h"
#include "game/run/CoreController.h"

namespace Game {

void ScoreRules::Awake() {
  if (CoreController* c = core.Get()) c->onWarmup.AddListener([this] { Watch(); }, this);
}

void ScoreRules::Watch() {
  const CoreController* c = core.Get();
  Player* player = c ? c->CurrentPlayer() : nullptr;
  if (!player) return;
  // The rider is kept as a Ref and looked up again at each landing, so the callback holds no raw
  // pointer to a player that may be gone by then.
  player->onLand.Subscribe(
      *this, [this, p = Engine::Ref<Player>(*player)](std::optional<RotationStep> step) {
        if (const Player* landed = p.Get()) OnLand(*landed, step);
      });
}

int32_t ScoreRules::LandingPoints(int32_t turns) const {
  if (turns <= 0) return 0;
  // Two turns give 2 * 3 / 2 = 3 shares, so 50 per turn pays 150. One of two neighbouring numbers
  // is even, so the halving loses nothing.
  return pointsPerTurn * (turns * (turns + 1) / 2);
}

void ScoreRules::OnLand(const Player& player, const std::optional<RotationStep>& step) {
  // Only the run in play scores: a tumble after the win must not lift a score already compared
  // with the best.
  const CoreController* c = core.Get();
  if (!step || !c || c->GameStateMachine.CurrentState() != &c->GS_STARTED) return;
  Pay(LandingPoints(player.CurrentAirTurns()), &player.sceneObject());
}

void ScoreRules::LevelCleared() {
  CoreController* c = core.Get();
  // A missing player only leaves the event without a source object; the points and coins are still
  // paid.
  const Player* player = c ? c->CurrentPlayer() : nullptr;
  const Engine::SceneObject* from = player ? &player->sceneObject() : nullptr;
  Pay(levelClearedPoints, from);
  if (c && levelClearedCoins > 0)
    c->currenciesController.WinCurrency(levelClearedCoins, Engine::Ref<Engine::SceneObject>(from));
}

void ScoreRules::Pay(int32_t points, const Engine::SceneObject* from) {
  if (points <= 0) return;
  onScore.Invoke(points, Engine::Ref<Engine::SceneObject>(from), ScoreType::DEFAULT_SCORE);
}

void ScoreRules::DeclareMethods(Engine::MethodList& m) {
  m.Add("LevelCleared", &ScoreRules::LevelCleared);
}

void ScoreRules::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "core", core);
  Engine::Field(v, "pointsPerTurn", pointsPerTurn);
  Engine::Field(v, "levelClearedPoints", levelClearedPoints);
  // The points of a jump grow with the square of its turns: room for 400 turns in 32 bits.
  Engine::RejectOutside(v, "pointsPerTurn", pointsPerTurn, 0, kMostPointsPerTurn);
  Engine::RejectOutside(v, "levelClearedPoints", levelClearedPoints, 0, kMostClearedPoints);
  Engine::Field(v, "levelClearedCoins", levelClearedCoins);
  Engine::RejectOutside(v, "levelClearedCoins", levelClearedCoins, 0, kMostClearedCoins);
  Engine::Field(v, "onScore", onScore);
}

}  // namespace Game
