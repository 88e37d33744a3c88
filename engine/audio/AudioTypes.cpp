/*
 * Hands the five audio types to the TypeRegistry in a single call; it keeps no state and does
 * nothing else with them.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioClip>();
  TypeRegistry::Register<AudioMixerGroup>();
  TypeRegistry::Register<AudioMixer>();
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<AudioListener>();
}

}  // namespace Engine
