/*
 * Keeps a 64-bit running score and reports each gain to the authored listeners.
 */
#include "game/rider/ScoreController.h"

namespace Game {

void ScoreController::IncScore(int64_t inc, Engine::Ref<Engine::SceneObject> obj, ScoreType type) {
  score += inc;
  // Listeners see a wrapped value for large gains: 4294967301 adds in full to the score but is
  // reported as 5.
  onScore.Invoke(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(inc))), obj,
                 type);
}

void ScoreController::DeclareMethods(Engine::MethodList& m) {
  m.Add("IncScore", &ScoreController::IncScore);
  m.Add("Reset", &ScoreController::Reset);
}

void ScoreController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "onScore", onScore);
}

}  // namespace Game
