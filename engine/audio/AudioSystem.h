#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackEnd.h"
#include "engine/core/Loop.h"

namespace Engine {

class AudioClip;
class AudioSource;
class AudioListener;
class AudioMixerGroup;

/// Where a run's sound goes.
enum class AudioOutput {
  Device,    ///< the system's default output device (the windowed player)
  Loopback,  ///< rendered into memory as time passes (tests, headless runs)
  None,      ///< nowhere: voices keep time silently
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Loopback;
  int voices = 32;         ///< sources made once; more sounds than this steal the oldest one-shot
  int sampleRate = 48000;  ///< of a loopback output
  std::string device;      ///< OpenAL's name of the output device; empty: the default one
};

/// The audio of a loop (`loop.AddSystem(std::make_unique<AudioSystem>(settings))`): a fixed pool
/// of voices handed to playing `AudioSource`s, the listener, and the run-time volumes of mixer
/// groups. Each frame, after the deferred destroys, it pushes the sources' volume, pitch and
/// placement to the output, lets the output advance by the frame's unscaled time and frees the
/// voices whose clips have ended. An output that fails to open is logged once and the run goes on
/// with `AudioOutput::None`. Sound pauses while the application is paused or out of focus.
class AudioSystem final : public LoopSystem {
 public:
  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The current loop's audio system, or null.
  static AudioSystem* Find();

  /// What is actually playing: `None` after the asked-for output failed to open.
  AudioOutput output() const { return output_; }
  int voiceCount() const { return int(voices_.size()); }
  int voicesInUse() const;
  /// Plays started since the system was made.
  uint64_t playsStarted() const { return serial_; }
  /// Voices now sounding `clip` (paused ones included): what a run is heard playing.
  int VoicesPlaying(const AudioClip& clip) const;
  /// True while the application is paused or out of focus.
  bool paused() const { return appPaused_ || !focused_; }

  // --- Sources (called by AudioSource) --------------------------------------------------------
  /// Plays the source's clip from its start, on the voice it holds or on a free one; when none is
  /// free the oldest one-shot is stolen. False when the source has no clip or every voice loops.
  bool Play(AudioSource& source);
  void Stop(AudioSource& source);
  void Pause(AudioSource& source);
  void UnPause(AudioSource& source);
  /// Holds a voice and is not paused (a clip that ended frees its voice at the end of the frame).
  bool IsPlaying(const AudioSource& source) const;
  float Time(const AudioSource& source) const;

  // --- Listeners (called by AudioListener) ----------------------------------------------------
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  // --- Mixer ----------------------------------------------------------------------------------
  /// A group's volume in dB: set at run time, else authored.
  float GroupVolume(const AudioMixerGroup& group) const;
  void SetGroupVolume(const AudioMixerGroup& group, float decibels);
  /// Linear gain of a group and its ancestors (1 for none); -80 dB and below is silence.
  float GroupGain(const AudioMixerGroup* group) const;
  static float DecibelsToGain(float decibels);

  /// Receives what a loopback output renders (stereo float frames); others never call it.
  void SetCapture(AudioCapture capture) { out_->SetCapture(std::move(capture)); }

  void EndFrame() override;
  void ApplicationPause(bool paused) override;
  void ApplicationFocus(bool focused) override;

 private:
  struct Voice {
    Ref<AudioSource> owner;
    uint64_t ticket = 0;  // 0: free; otherwise the play's serial, so a smaller one is older
    bool paused = false;  // by AudioSource::Pause
    // What the output was last told, so that unchanged values are not sent again.
    float gain = -1, pitch = -1;
    bool loop = false, positional = false;
    glm::vec3 position{0.0f};
  };

  int VoiceOf(const AudioSource& source) const;
  int FreeVoice();
  void Push(int voice, const AudioSource& source, bool force);
  void Release(int voice);
  void PushListener();
  void SetPaused(bool appPaused, bool focused);

  std::unique_ptr<AudioBackEnd> out_;
  AudioOutput output_;
  std::vector<Voice> voices_;
  std::vector<Ref<AudioListener>> listeners_;
  std::unordered_map<uint32_t, float> volumes_;  // by group identity
  uint64_t serial_ = 0;
  bool appPaused_ = false, focused_ = true;
  bool warnedAllLooping_ = false;
  float listenerGain_ = -1;
  glm::vec3 listenerPosition_{0.0f};
};

}  // namespace Engine
