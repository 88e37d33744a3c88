#include "game/data/DailyBest.h"

#include "engine/reflect/Field.h"

namespace Game {

void DailyBest::Reflect(Engine::FieldVisitor& v) {
  Engine::Field(v, "date", date);
  Engine::Field(v, "score", score);
  Engine::Field(v, "milliseconds", milliseconds);
  Engine::Field(v, "won", won);
}

}  // namespace Game
