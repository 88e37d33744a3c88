/*
 * Gathers a run's closing state into one summary and its hash, reading the scene and the core
 * without changing either.
 */
#include "game/replay/RunEnd.h"

#include "engine/core/Scene.h"
#include "game/rider/ScoreController.h"
#include "game/run/CoreController.h"

namespace Game {

Engine::RunSummary RunEnd(const Engine::Scene& scene, const CoreController& core, uint32_t frames,
                          Replay::Outcome outcome) {
  Engine::RunSummary summary;
  summary.frames = frames;
  summary.hash.Add(summary.frames);
  summary.bodies = summary.hash.AddRigidBodies(scene);
  // Without a score controller the score counts as 0, the same value `RunRecorder::OnEnd` stores
  // in the replay.
  const ScoreController* score = core.scoreController.Get();
  summary.Add("outcome", static_cast<int64_t>(outcome));
  summary.Add("level", core.CurrentLevelIdx());
  summary.Add("score", score ? score->Score() : int64_t{0});
  summary.Add("coins", static_cast<int64_t>(core.currenciesController.CurrenciesWon()));
  return summary;
}

}  // namespace Game
