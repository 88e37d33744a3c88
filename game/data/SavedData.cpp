#include "game/data/SavedData.h"

namespace Game {

void SavedData::Reflect(Engine::FieldVisitor& v) {
  Engine::Field(v, "inventory", inventory);
  Engine::Field(v, "vibrationEnabled", vibrationEnabled);
  Engine::Field(v, "audioEnabled", audioEnabled);
  Engine::Field(v, "daily", daily);
}

}  // namespace Game
