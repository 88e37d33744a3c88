/*
 * Moves a score panel to a world point and hands the score to its counter; without a counter only
 * the move happens.
 */
#include "game/ui/UIBestScorePanel.h"

#include "game/ui/UIWorldPlacement.h"

namespace Game {

void UIBestScorePanel::Setup(const glm::vec3& position, int32_t score) {
  PlaceAtWorldPosition(*this, position);
  if (auto* counter = scoreCounter.Get()) counter->Init(score);
}

void UIBestScorePanel::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "scoreCounter", scoreCounter);
}

}  // namespace Game
