/*
 * Registers the listener with the current loop's audio system while enabled; without a system,
 * both calls do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Find()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

}  // namespace Engine
