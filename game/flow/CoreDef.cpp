#include "game/flow/CoreDef.h"

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

const LevelDef& CoreDef::GetLevel(int64_t index) const {
  if (levels.empty()) {
    // Static because the method returns a reference, which must outlive the call.
    static const LevelDef empty;
    Engine::Log::Warning("CoreDef has no level bands: an empty band is used", this);
    return empty;
  }
  // 64 bits: authored counts summing past the 32-bit limit must not wrap.
  int64_t start = 0;
  const LevelDef* current = nullptr;
  for (const LevelDef& band : levels) {
    // With counts 3 and 5 the bands start at 0 and 3: index 2 stops before the second band, index
    // 4 enters it. A negative index stops at once and leaves no current band.
    if (index < start) break;
    current = &band;
    start += band.levelCount;
  }
  return current ? *current : levels.front();
}

std::optional<RotationStep> CoreDef::GetRotationStep(float rotation) const {
  std::optional<RotationStep> best;
  for (const RotationStep& step : rotationSteps)
    if (step.minRotation <= rotation && (!best || step.minRotation > best->minRotation))
      best = step;
  return best;
}

void CoreDef::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "player", player);
  Engine::Field(v, "bike", bike);
  Engine::Field(v, "deathDuration", deathDuration);
  Engine::Field(v, "autoRestartOnDeath", autoRestartOnDeath);
  Engine::Field(v, "bonusRotation", bonusRotation);
  Engine::Field(v, "rotationSteps", rotationSteps);
  Engine::Field(v, "currencies", currencies);
  Engine::Field(v, "replaySameLevelsAfterGameOver", replaySameLevelsAfterGameOver);
  Engine::Field(v, "removePreviousSectionsForNextGame", removePreviousSectionsForNextGame);
  Engine::Field(v, "levels", levels);
  Engine::Field(v, "initialSection", initialSection);
  Engine::Field(v, "finalSection", finalSection);
  Engine::Field(v, "sections", sections);
  Engine::Field(v, "showHumanHand", showHumanHand);
  Engine::Field(v, "chainSections", chainSections);
  Engine::RejectOutside(v, "deathDuration", deathDuration, 0.0f, 60.0f);
  Engine::RejectOutside(v, "bonusRotation", bonusRotation, -3600.0f, 3600.0f);
}

void CoreDef::CheckAuthored(Engine::AuthoringCheck& check) const {
  if (levels.empty()) check.Fail("/levels", "needs at least one band of levels");
  if (!player.prefab) check.Fail("/player/prefab", "must name the rider's template");
}

}  // namespace Game
