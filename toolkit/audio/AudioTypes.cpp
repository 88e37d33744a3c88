/*
 * Makes the audio manager and the sound instance known to the type registry in one call.
 */
#include "toolkit/audio/AudioTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFXInstance.h"

namespace Toolkit {

void RegisterAudioTypes() {
  Engine::TypeRegistry::Register<AudioManager>();
  Engine::TypeRegistry::Register<SFXInstance>();
}

}  // namespace Toolkit
