#pragma once
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace Engine {

class AudioClip;

/// Receives what a loopback output renders: interleaved stereo float frames.
using AudioCapture = std::function<void(std::span<const float> stereo)>;

/// An output as the audio system drives it: a fixed set of voices, numbered from 0, and the
/// listener. Positions are in world space (+X right, +Y up, +Z forward).
class AudioBackEnd {
 public:
  virtual ~AudioBackEnd() = default;
  virtual int voiceCount() const = 0;
  /// Plays `clip` on the voice from its start, replacing whatever the voice played.
  virtual void Start(int voice, const AudioClip& clip, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  /// True once the voice has played its clip to the end, or was stopped.
  virtual bool Finished(int voice) = 0;
  /// Seconds into the clip.
  virtual float Time(int voice) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  /// Flat (no panning or distance attenuation), or heard from `position`.
  virtual void SetPlacement(int voice, bool positional, const glm::vec3& position) = 0;
  virtual void SetListener(float gain, const glm::vec3& position, const glm::quat& rotation) = 0;
  /// Time passes: a loopback output renders that much sound, the silent one moves its voices on;
  /// a device renders on its own thread.
  virtual void Advance(double seconds) = 0;
  /// Where a loopback output sends what it renders; others ignore it.
  virtual void SetCapture(AudioCapture capture) = 0;
};

}  // namespace Engine
