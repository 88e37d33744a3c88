#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "toolkit/core/UniqueInstance.h"

namespace Toolkit {

/// The player's sound switches, applied as exposed volume parameters of the mixer (0 dB on,
/// -100 dB off) and as the listener's enabled flag (the master switch), and the background music
/// with an optional linear cross-fade between two sources.
class AudioManager final : public UniqueInstance<AudioManager> {
  AIRTURN_OBJECT(AudioManager, UniqueInstance<AudioManager>)

 public:
  Engine::Ref<Engine::AudioMixer> mixer;
  Engine::Ref<Engine::AudioListener> listener;  ///< may be absent
  std::string sfxVolumeParamName;
  std::string musicVolumeParamName;
  Engine::Ref<Engine::AudioSource> currentMusicSource;  ///< run-time: playing or fading in
  uint64_t crossFadeCoroutine = 0;  ///< run-time: the fade's routine, 0 for none

  void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  void SetMasterEnabled(bool enabled);
  void SetMusicEnabled(bool enabled);
  void SetSFXEnabled(bool enabled);
  void SetGroupEnabled(const std::string& paramName, bool enabled);

  void PlayMusic(Engine::Ref<Engine::AudioSource> source);
  /// Fades `currentMusicSource` out and `newSource` in over `duration` seconds of scaled time,
  /// one step per frame after it is drawn; the outgoing source stops when the time is reached.
  void CrossFadeMusic(Engine::Ref<Engine::AudioSource> newSource, float duration);
  void StopCurrentMusic();
  void StopCrossFade();

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "mixer", mixer);
    Field(v, "listener", listener);
    Field(v, "sfxVolumeParamName", sfxVolumeParamName);
    Field(v, "musicVolumeParamName", musicVolumeParamName);
  }
  static void DeclareMethods(Engine::MethodList& m);

 private:
  Engine::Routine CrossFade(Engine::Ref<Engine::AudioSource> previous,
                            Engine::Ref<Engine::AudioSource> next, float duration);
};

}  // namespace Toolkit
