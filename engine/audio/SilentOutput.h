#pragma once
#include <vector>

#include "engine/audio/AudioBackEnd.h"

namespace Engine {

/// The output when there is no sound: nothing is heard, but voices keep time as if they played
/// (a clip ends after its length divided by its pitch), so the game runs the same without a device.
class SilentOutput final : public AudioBackEnd {
 public:
  explicit SilentOutput(int voices);

  int voiceCount() const override { return int(voices_.size()); }
  void Start(int voice, const AudioClip& clip, bool loop) override;
  void Stop(int voice) override { voices_[voice].playing = false; }
  void Pause(int voice) override { voices_[voice].paused = true; }
  void Resume(int voice) override { voices_[voice].paused = false; }
  bool Finished(int voice) override { return !voices_[voice].playing; }
  float Time(int voice) override { return float(voices_[voice].time); }
  void SetLoop(int voice, bool loop) override { voices_[voice].loop = loop; }
  void SetGain(int, float) override {}
  void SetPitch(int voice, float pitch) override { voices_[voice].pitch = pitch; }
  void SetPlacement(int, bool, const glm::vec3&) override {}
  void SetListener(float, const glm::vec3&, const glm::quat&) override {}
  void Advance(double seconds) override;
  void SetCapture(AudioCapture) override {}

 private:
  struct Voice {
    bool playing = false, paused = false, loop = false;
    double time = 0, length = 0;
    float pitch = 1;
  };
  std::vector<Voice> voices_;
};

}  // namespace Engine
