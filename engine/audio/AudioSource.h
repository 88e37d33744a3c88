#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"

namespace Engine {

/// Plays a clip through the loop's `AudioSystem`. Volume, pitch, loop and placement may change
/// while it plays; they reach the output at the end of the frame. Disabling or destroying the
/// source stops it.
class AudioSource final : public Behaviour {
  AIRTURN_OBJECT(AudioSource, Behaviour)

 public:
  Ref<AudioClip> clip;
  float volume = 1;  ///< 0..1
  float pitch = 1;   ///< playback rate: 2 is an octave up (OpenAL plays forward only)
  bool loop = false;
  bool playOnAwake = true;  ///< plays when it becomes active and enabled
  float spatialBlend = 0;   ///< 0: flat; 1: heard from its position; between: drawn towards it
  Ref<AudioMixerGroup> outputAudioMixerGroup;  ///< none: heard at full level

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// Seconds into the clip while it plays, else 0.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "clip", clip);
    Field(v, "volume", volume);
    Field(v, "pitch", pitch);
    Field(v, "loop", loop);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "spatialBlend", spatialBlend);
    Field(v, "outputAudioMixerGroup", outputAudioMixerGroup);
  }
  static void DeclareMethods(MethodList& m);

 private:
  friend class AudioSystem;
  int voice_ = -1;  // run-time: the voice held, valid while its ticket matches
  uint64_t ticket_ = 0;
};

}  // namespace Engine
