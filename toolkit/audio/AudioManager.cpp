/*
 * Switches sound on and off through mixer parameters and the listener's flag, and runs the
 * background music, either cut over at once or cross-faded by a routine. PlayMusic and
 * CrossFadeMusic both cancel a running fade first, so two fades never write volumes at the same
 * time. From the start of a fade, currentMusicSource already names the incoming source.
 */
#include "toolkit/audio/AudioManager.h"

#include "engine/core/Time.h"

namespace Toolkit {
namespace {

constexpr float kOnDb = 0;
constexpr float kOffDb = -100;
// Marks a fade being started, so that one that ends at once (duration 0) is not kept as running.
constexpr uint64_t kStarting = ~uint64_t{0};

}  // namespace

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  SetMasterEnabled(masterEnabled);
  SetGroupEnabled(musicVolumeParamName, musicEnabled);
  SetGroupEnabled(sfxVolumeParamName, sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
  if (Engine::AudioListener* l = listener.Get()) l->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }

void AudioManager::SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }

// The level is in decibels, so 0 leaves the group's sound unchanged rather than silencing it.
// Without a mixer the call does nothing.
void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
  if (const Engine::AudioMixer* m = mixer.Get()) m->SetFloat(paramName, enabled ? kOnDb : kOffDb);
}

void AudioManager::StopCurrentMusic() {
  if (Engine::AudioSource* s = currentMusicSource.Get()) {
    s->Stop();
    currentMusicSource = {};
  }
}

// The fade is cancelled first so that it can no longer change volumes. An earlier fade may have
// left this source quiet, hence the reset to 1. A null source just leaves no current music.
void AudioManager::PlayMusic(Engine::Ref<Engine::AudioSource> source) {
  StopCrossFade();
  StopCurrentMusic();
  if (Engine::AudioSource* s = source.Get()) {
    s->volume = 1;
    s->Play();
  }
  currentMusicSource = source;
}

void AudioManager::StopCrossFade() {
  if (crossFadeCoroutine != 0) StopRoutine(crossFadeCoroutine);
  crossFadeCoroutine = 0;
}

void AudioManager::CrossFadeMusic(Engine::Ref<Engine::AudioSource> newSource, float duration) {
  StopCrossFade();
  // Kept before the field is overwritten, because the routine needs both sources.
  const Engine::Ref<Engine::AudioSource> previous = currentMusicSource;
  currentMusicSource = newSource;
  crossFadeCoroutine = kStarting;
  const uint64_t routine = StartRoutine(CrossFade(previous, currentMusicSource, duration));
  // A fade that ends inside StartRoutine has already set the field to 0, so the marker is gone and
  // the finished routine's id is not stored.
  if (crossFadeCoroutine == kStarting) crossFadeCoroutine = routine;
}

Engine::Routine AudioManager::CrossFade(Engine::Ref<Engine::AudioSource> previous,
                                        Engine::Ref<Engine::AudioSource> next, float duration) {
  if (next) next->Play();
  float t = 0;
  // With duration 2, at t = 0.5 the old source is at 0.75 and the new one at 0.25. A duration of 0
  // or less skips the loop, so nothing is divided by zero.
  while (t < duration) {
    if (previous) previous->volume = 1 - t / duration;
    if (next) next->volume = t / duration;
    co_await Engine::EndOfFrame{};
    t += Engine::Time::deltaTime();
  }
  if (previous) previous->Stop();
  crossFadeCoroutine = 0;
}

void AudioManager::DeclareMethods(Engine::MethodList& m) {
  m.Add("SetMasterEnabled", &AudioManager::SetMasterEnabled);
  m.Add("SetMusicEnabled", &AudioManager::SetMusicEnabled);
  m.Add("SetSFXEnabled", &AudioManager::SetSFXEnabled);
  m.Add("PlayMusic", &AudioManager::PlayMusic);
  m.Add("CrossFadeMusic", &AudioManager::CrossFadeMusic);
  m.Add("StopCurrentMusic", &AudioManager::StopCurrentMusic);
  m.Add("StopCrossFade", &AudioManager::StopCrossFade);
}

}  // namespace Toolkit
