/*
 * Registers the music switcher and the rider's looping sounds with the engine's type registry, one
 * call each.
 */
#include "game/sound/SoundTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/sound/MusicSwitcher.h"
#include "game/sound/RiderSounds.h"

namespace Game {

void RegisterSoundTypes() {
  Engine::TypeRegistry::Register<MusicSwitcher>();
  Engine::TypeRegistry::Register<RiderSounds>();
}

}  // namespace Game
