/*
 * Plays clips through OpenAL, on a real device or on a loopback device that renders stereo float
 * into memory only when Advance is called. Open makes one source per voice, and a voice number is
 * a plain index into those sources, so callers must keep it below voiceCount(). Start binds a
 * clip's cached buffer to the voice's source, and the setters write straight to that source.
 * Methods that touch a source or the listener call Use first, because OpenAL acts on whichever
 * context is current. In loopback mode, Advance turns seconds into frames and passes each rendered
 * chunk to the capture.
 */
#include "engine/audio/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device is OpenAL Soft's; the browser's OpenAL (over Web Audio) has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define AIRTURN_OPENAL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

constexpr int kChunkFrames = 1024;

// OpenAL's frame is right-handed with -Z ahead; ours has +Z ahead.
void ToAl(const glm::vec3& v, float out[3]) {
  // Only z changes sign: (1, 2, 3) becomes (1, 2, -3).
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

// A failing return drops `out`, and the destructor then releases whatever has been acquired so
// far, so each resource goes into its member as soon as it exists.
std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(bool loopback, const std::string& device,
                                                 int voices, int sampleRate, std::string& error) {
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
  // Key and value pairs. The voice count is asked for both kinds because a source may be given a
  // mono or a stereo clip.
  std::vector<ALCint> attributes{ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices};
  if (loopback) {
#if !defined(AIRTURN_OPENAL_LOOPBACK)
    static_cast<void>(sampleRate);
    error = "this build's OpenAL has no loopback device";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
      return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Also marks the mode: Advance does nothing while this is null.
    out->render_ = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    out->device_ = open ? open(nullptr) : nullptr;
    // The order matters: the device and both entry points are known to be non-null before
    // `supported` is called.
    if (!out->device_ || !supported || !out->render_ ||
        !supported(out->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      error = "OpenAL cannot open a loopback device rendering stereo float at " +
              std::to_string(sampleRate) + " Hz";
      return nullptr;
    }
    // The true mix, unshaped: no limiter (tests measure the peak), no head-related filtering.
    attributes.insert(
        attributes.end(),
        {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
         ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    out->sampleRate_ = sampleRate;
    // Two floats per frame, 2048 in all, which is the largest chunk Advance renders.
    out->scratch_.resize(2 * kChunkFrames);
#endif
  } else {
    out->device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!out->device_) {
      error = device.empty() ? "no audio output device could be opened"
                             : "the audio device \"" + device + "\" could not be opened";
      return nullptr;
    }
  }
  // OpenAL reads the pairs up to a zero key.
  attributes.push_back(0);
  out->context_ = alcCreateContext(out->device_, attributes.data());
  if (!out->context_) {
    error = "OpenAL refused a context on its device";
    return nullptr;
  }
  out->Use();
  const ALCchar* name = alcGetString(out->device_, ALC_DEVICE_SPECIFIER);
  out->deviceName_ = name ? name : "";
  out->sources_.resize(std::size_t(voices));
  // Clears any earlier error, so that the check below speaks only for alGenSources.
  alGetError();
  alGenSources(voices, out->sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // A failed call makes no sources, so the destructor must find no names to delete.
    out->sources_.clear();
    error = "OpenAL could not make " + std::to_string(voices) + " sources";
    return nullptr;
  }
  // Zero is never a generated buffer name, so the first Start on each voice attaches its buffer.
  out->attached_.assign(out->sources_.size(), 0);
  out->buffers_.reserve(64);
  return out;
}

OpenAlOutput::~OpenAlOutput() {
  if (context_) {
    Use();
    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still
    // holds. The context goes before the device for the same reason: a device with a live context
    // cannot be closed.
    if (!sources_.empty()) {
      alSourceStopv(ALsizei(sources_.size()), sources_.data());
      alDeleteSources(ALsizei(sources_.size()), sources_.data());
    }
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void OpenAlOutput::Use() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Buffers are cached by clip identity and kept until the destructor. alBufferData copies the
// samples, so OpenAL needs nothing from the clip afterwards.
unsigned OpenAlOutput::BufferOf(const AudioClip& clip) {
  if (const auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
  const Pcm& pcm = clip.pcm();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
  buffers_.emplace(clip.Id(), buffer);
  return buffer;
}

void OpenAlOutput::Start(int voice, const AudioClip& clip, bool loop) {
  Use();
  const ALuint source = sources_[voice];
  // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the stop must come before the
  // attach.
  alSourceStop(source);
  const ALuint buffer = BufferOf(clip);
  // Re-attaching the same buffer would make OpenAL rebuild the source's queue.
  if (attached_[voice] != buffer) {
    alSourcei(source, AL_BUFFER, ALint(buffer));
    attached_[voice] = buffer;
  }
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewind(source);
  alSourcePlay(source);
}

void OpenAlOutput::Stop(int voice) {
  Use();
  alSourceStop(sources_[voice]);
}

void OpenAlOutput::Pause(int voice) {
  Use();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(sources_[voice]);
}

void OpenAlOutput::Resume(int voice) {
  Use();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  // alSourcePlay on a playing or stopped source would start it from the beginning, so only a
  // paused one is touched.
  if (state == AL_PAUSED) alSourcePlay(sources_[voice]);
}

// A voice that has never started counts as finished; a paused one does not. A looping voice stays
// unfinished until it is stopped or its loop is switched off.
bool OpenAlOutput::Finished(int voice) {
  Use();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  return state == AL_STOPPED || state == AL_INITIAL;
}

// The offset is within the buffer, so it falls back towards zero each time a loop wraps.
float OpenAlOutput::Time(int voice) {
  Use();
  ALfloat seconds = 0;
  alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlOutput::SetLoop(int voice, bool loop) {
  Use();
  alSourcei(sources_[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::SetGain(int voice, float gain) {
  Use();
  alSourcef(sources_[voice], AL_GAIN, gain);
}

void OpenAlOutput::SetPitch(int voice, float pitch) {
  Use();
  alSourcef(sources_[voice], AL_PITCH, pitch);
}

void OpenAlOutput::SetPlacement(int voice, bool positional, const glm::vec3& position) {
  Use();
  const ALuint source = sources_[voice];
  // Stays zero for a flat sound: relative to the listener, that is the listener's own position.
  float p[3] = {0, 0, 0};
  if (positional) ToAl(position, p);
  // A flat sound sits on the listener: no panning, no distance attenuation.
  alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
  alSourcefv(source, AL_POSITION, p);
}

void OpenAlOutput::SetListener(float gain, const glm::vec3& position, const glm::quat& rotation) {
  Use();
  // OpenAL takes the orientation as six floats, ahead then up. With no rotation, ahead (0, 0, 1)
  // becomes (0, 0, -1) and up stays (0, 1, 0).
  float p[3], orientation[6];
  ToAl(position, p);
  ToAl(rotation * glm::vec3(0, 0, 1), orientation);
  ToAl(rotation * glm::vec3(0, 1, 0), orientation + 3);
  alListenerf(AL_GAIN, gain);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlOutput::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!render_ || !(seconds > 0)) return;
  // The fraction of a frame carries over to later calls, so short steps do not drift. At 44100 Hz,
  // 1/64 s is 689.0625 frames: 689 are rendered and 0.0625 stays owed, which adds one extra frame
  // every 16 calls.
  owed_ += seconds * sampleRate_;
  while (owed_ >= 1) {
    // 2500 owed frames are rendered as 1024, 1024 and 452.
    const int frames = int(std::min<double>(owed_, kChunkFrames));
    render_(device_, scratch_.data(), frames);
    owed_ -= frames;
    // The span points into `scratch_`, which the next chunk overwrites, so a capture must use or
    // copy the samples before it returns.
    if (capture_) capture_(std::span<const float>(scratch_.data(), std::size_t(frames) * 2));
  }
}

}  // namespace Engine
