#include "game/data/SavedData.h"

#include "toolkit/persistence/RecordVisitor.h"

namespace Game {

void SavedData::Reflect(Engine::FieldVisitor& v) {
  Engine::Field(v, "inventory", inventory);
  Engine::Field(v, "vibrationEnabled", vibrationEnabled);
  Engine::Field(v, "audioEnabled", audioEnabled);
  Engine::Field(v, "daily", daily);
  // Written only once a level has stars: a record without any is, line for line, what builds
  // before stars wrote.
  using Toolkit::Persistence::RecordVisitor;
  const RecordVisitor* record = RecordVisitor::Of(v);
  if (!record || record->pass() == RecordVisitor::Pass::Read || stars.best.Count() > 0)
    Engine::Field(v, "stars", stars);
}

}  // namespace Game
