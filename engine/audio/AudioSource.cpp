/*
 * Forwards playback calls to the current loop's audio system, which owns the voices and their
 * state. Without a system the commands do nothing and the queries answer false or 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioSource::Play() {
  if (AudioSystem* system = AudioSystem::Find()) system->Play(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* system = AudioSystem::Find()) system->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = AudioSystem::Find()) system->UnPause(*this);
}

// False after Pause(), although the voice is still held; a pause of the whole application does not
// change the answer.
bool AudioSource::IsPlaying() const {
  const AudioSystem* system = AudioSystem::Find();
  return system && system->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* system = AudioSystem::Find();
  return system ? system->Time(*this) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// This gives up the voice, so enabling again starts from the beginning, and only with
// `playOnAwake`.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::DeclareMethods(MethodList& m) {
  m.Add("Play", &AudioSource::Play);
  m.Add("Stop", &AudioSource::Stop);
  m.Add("Pause", &AudioSource::Pause);
  m.Add("UnPause", &AudioSource::UnPause);
}

}  // namespace Engine
