/*
 * Puts Section and TrackRamp into the engine's type registry, one Register call per type.
 */
#include "game/levelgen/LevelgenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levelgen/Section.h"
#include "game/levelgen/TrackRamp.h"

namespace Game {

void RegisterLevelgenTypes() {
  Engine::TypeRegistry::Register<Section>();
  Engine::TypeRegistry::Register<TrackRamp>();
}

}  // namespace Game
