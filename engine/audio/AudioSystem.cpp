/*
 * Shares a fixed set of output voices among the sources and keeps the output in step with them.
 * Play stamps a voice and its source with the same new ticket, and later calls from the source act
 * on the voice only while the two match. At the end of each frame the listener is refreshed,
 * changed settings are pushed, the output advances and finished voices are released. Volumes set
 * at run time are held here by group id and take precedence over the authored ones.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// At or below this level the gain is exactly 0, not the 0.0001 that the formula would give.
constexpr float kSilenceDb = -80;
// OpenAL refuses a pitch of 0 or less.
constexpr float kMinPitch = 1e-3f;

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings) : output_(settings.output) {
  const int voices = std::max(settings.voices, 1);
  if (output_ != AudioOutput::None) {
    std::string error;
    auto al = OpenAlOutput::Open(output_ == AudioOutput::Loopback, settings.device, voices,
                                 settings.sampleRate, error);
    if (al) {
      out_ = std::move(al);
    } else {
      Log::Warning("audio: " + error + "; the game goes on without sound");
      output_ = AudioOutput::None;
    }
  }
  // Covers both a request for no output and a failed open, so the other methods can use `out_`
  // without a null test. The voice table then follows the count the output reports.
  if (!out_) out_ = std::make_unique<SilentOutput>(voices);
  voices_.resize(std::size_t(out_->voiceCount()));
  listeners_.reserve(4);
  volumes_.reserve(16);
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Find() {
  Loop* loop = Loop::Current();
  return loop ? loop->FindSystem<AudioSystem>() : nullptr;
}

// A ticket of 0 marks a free voice; paused voices count as in use.
int AudioSystem::voicesInUse() const {
  return int(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ticket != 0; }));
}

int AudioSystem::VoicesPlaying(const AudioClip& clip) const {
  return int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    const AudioSource* s = v.ticket != 0 ? v.owner.Get() : nullptr;
    return s && s->clip.Get() == &clip;
  }));
}

// --- Voices ----------------------------------------------------------------------------------

int AudioSystem::VoiceOf(const AudioSource& source) const {
  // The source's ticket must be non-zero, or a stopped source would match a free voice, whose
  // ticket is also 0. If A holds voice 2 with ticket 5 and B takes it with ticket 6, A gets -1
  // from then on.
  const int v = source.voice_;
  return v >= 0 && v < int(voices_.size()) && source.ticket_ != 0 &&
                 voices_[v].ticket == source.ticket_
             ? v
             : -1;
}

// Takes the first free voice, else the one started longest ago whose owner does not loop. With
// tickets 7, 4 (looping) and 5, voice 2 is chosen. Returns -1 when all voices play loops.
int AudioSystem::FreeVoice() {
  int oldest = -1;
  for (int i = 0; i < int(voices_.size()); ++i) {
    const Voice& v = voices_[i];
    if (v.ticket == 0) return i;
    const AudioSource* owner = v.owner.Get();
    if (!(owner && owner->loop) && (oldest < 0 || v.ticket < voices_[oldest].ticket)) oldest = i;
  }
  return oldest;
}

// The source's own ticket is not touched: clearing the voice's is enough to break the match.
void AudioSystem::Release(int voice) {
  out_->Stop(voice);
  Voice& v = voices_[voice];
  v.owner = {};
  v.ticket = 0;
  v.paused = false;
}

bool AudioSystem::Play(AudioSource& source) {
  const AudioClip* clip = source.clip.Get();
  if (!clip || clip->pcm().frames() == 0) {
    // Playing with no clip, or an empty one, still ends what the source was playing before.
    Stop(source);
    return false;
  }
  // A source that already holds a voice restarts on it, so one source never sounds twice at once.
  int voice = VoiceOf(source);
  if (voice < 0) voice = FreeVoice();
  if (voice < 0) {
    if (!warnedAllLooping_)
      Log::Warning("audio: all " + std::to_string(voices_.size()) +
                       " voices play loops; a sound was not started",
                   &source);
    warnedAllLooping_ = true;
    return false;
  }
  Voice& v = voices_[voice];
  if (v.ticket != 0) out_->Stop(voice);  // stolen from an older one-shot
  v.owner = Ref<AudioSource>(&source);
  // The new ticket also cuts off the previous owner of a stolen voice.
  v.ticket = ++serial_;
  v.paused = false;
  source.voice_ = voice;
  source.ticket_ = v.ticket;
  // Forced, because the cached values may belong to another source, and done before the start so
  // that the sound begins with the right gain, pitch and place.
  Push(voice, source, true);
  out_->Start(voice, *clip, source.loop);
  return true;
}

void AudioSystem::Stop(AudioSource& source) {
  if (const int v = VoiceOf(source); v >= 0) Release(v);
  // Cleared even when no voice was held, so a stale ticket does not linger.
  source.ticket_ = 0;
}

void AudioSystem::Pause(AudioSource& source) {
  const int v = VoiceOf(source);
  if (v < 0 || voices_[v].paused) return;
  voices_[v].paused = true;
  out_->Pause(v);
}

void AudioSystem::UnPause(AudioSource& source) {
  const int v = VoiceOf(source);
  if (v < 0 || !voices_[v].paused) return;
  voices_[v].paused = false;
  // While the application is paused only the flag changes; SetPaused resumes the voice later.
  if (!paused()) out_->Resume(v);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const int v = VoiceOf(source);
  return v >= 0 && !voices_[v].paused;
}

float AudioSystem::Time(const AudioSource& source) const {
  const int v = VoiceOf(source);
  return v >= 0 ? out_->Time(v) : 0.0f;
}

// Sends what changed since the last push (everything when `force`).
void AudioSystem::Push(int voice, const AudioSource& source, bool force) {
  Voice& v = voices_[voice];
  // A negative volume counts as 0. A volume of 0.5 in a group at -20 dB gives 0.5 * 0.1 = 0.05.
  const float gain = std::max(source.volume, 0.0f) * GroupGain(source.outputAudioMixerGroup.Get());
  // The assignment inside the call updates the cache together with the output.
  if (force || gain != v.gain) out_->SetGain(voice, v.gain = gain);
  const float pitch = std::max(source.pitch, kMinPitch);
  if (force || pitch != v.pitch) out_->SetPitch(voice, v.pitch = pitch);
  if (force || source.loop != v.loop) out_->SetLoop(voice, v.loop = source.loop);
  const bool positional = source.spatialBlend > 0;
  glm::vec3 position(0.0f);
  if (positional) {
    const float blend = std::min(source.spatialBlend, 1.0f);
    // Moves the sound along the line from listener to source: with the listener at x = 0, the
    // source at x = 10 and a blend of 0.25, it is heard from x = 2.5. A flat voice keeps the zero
    // position, so its movement sends nothing.
    position = listenerPosition_ + blend * (source.transform().position() - listenerPosition_);
  }
  if (force || positional != v.positional || position != v.position) {
    v.positional = positional;
    v.position = position;
    out_->SetPlacement(voice, positional, position);
  }
}

// --- Listener ---------------------------------------------------------------------------------

void AudioSystem::AddListener(AudioListener& listener) {
  const Ref<AudioListener> ref(&listener);
  if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end())
    listeners_.push_back(ref);
  PushListener();
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase(listeners_, Ref<AudioListener>(&listener));
  PushListener();
}

void AudioSystem::PushListener() {
  // Listeners that no longer exist are dropped first; of the rest, the one registered earliest is
  // heard.
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  const AudioListener* listener = listeners_.empty() ? nullptr : listeners_.front().Get();
  const float gain = listener ? 1.0f : 0.0f;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (listener) {
    listenerPosition_ = listener->transform().position();
    rotation = listener->transform().rotation();
  }
  // A present listener is sent each time, since it may have moved. With none, only the change of
  // gain is sent, and the last known position is kept.
  if (gain != listenerGain_ || listener)
    out_->SetListener(listenerGain_ = gain, listenerPosition_, rotation);
}

// --- Mixer ------------------------------------------------------------------------------------

float AudioSystem::DecibelsToGain(float decibels) {
  // 0 dB gives 1 and -20 dB gives 0.1.
  return decibels <= kSilenceDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioSystem::GroupVolume(const AudioMixerGroup& group) const {
  const auto it = volumes_.find(group.Id());
  return it != volumes_.end() ? it->second : group.volume;
}

void AudioSystem::SetGroupVolume(const AudioMixerGroup& group, float decibels) {
  // Reaches playing voices with the next push, at the latest at the end of the frame.
  volumes_[group.Id()] = decibels;
}

// Without a group the gain is 1. A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
// 0.01.
float AudioSystem::GroupGain(const AudioMixerGroup* group) const {
  float gain = 1;
  // Bounded: the loader refuses cycles, and a tree deeper than this is not a mixer.
  for (int depth = 0; group && depth < 32; ++depth, group = group->parent.Get())
    gain *= DecibelsToGain(GroupVolume(*group));
  return gain;
}

// --- Frame and application --------------------------------------------------------------------

void AudioSystem::EndFrame() {
  // Comes before the voices, whose blended positions depend on the listener's.
  PushListener();
  for (int i = 0; i < int(voices_.size()); ++i) {
    Voice& v = voices_[i];
    if (v.ticket == 0) continue;
    if (const AudioSource* owner = v.owner.Get()) {
      Push(i, *owner, false);
    } else {
      Release(i);
    }
  }
  // Unscaled time keeps sound independent of the game's time scale. Advancing before the test
  // below frees voices that end in this frame.
  out_->Advance(Time::unscaledDeltaTime());
  for (int i = 0; i < int(voices_.size()); ++i)
    if (voices_[i].ticket != 0 && !voices_[i].paused && !paused() && out_->Finished(i)) Release(i);
}

void AudioSystem::SetPaused(bool appPaused, bool focused) {
  const bool was = paused();
  appPaused_ = appPaused;
  focused_ = focused;
  // The output is touched only when the combined state flips, so losing focus while already paused
  // does not pause the voices twice.
  if (was == paused()) return;
  for (int i = 0; i < int(voices_.size()); ++i) {
    // Voices paused by their source are skipped, so resuming the application does not wake them.
    if (voices_[i].ticket == 0 || voices_[i].paused) continue;
    if (paused()) {
      out_->Pause(i);
    } else {
      out_->Resume(i);
    }
  }
}

// Each callback changes its own flag and passes the other on as it stands.
void AudioSystem::ApplicationPause(bool paused) { SetPaused(paused, focused_); }
void AudioSystem::ApplicationFocus(bool focused) { SetPaused(appPaused_, focused); }

}  // namespace Engine
