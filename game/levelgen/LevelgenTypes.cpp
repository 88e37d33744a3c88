#include "game/levelgen/LevelgenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levelgen/Section.h"

namespace Game {

void RegisterLevelgenTypes() { Engine::TypeRegistry::Register<Section>(); }

}  // namespace Game
