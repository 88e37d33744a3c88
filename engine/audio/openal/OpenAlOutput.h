#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackEnd.h"

// OpenAL's own names for its device and context (alc.h), so that this header needs no AL headers.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Engine {

/// An OpenAL Soft output: the system's default device, or a loopback device that renders into
/// memory when time advances (tests, headless runs). One OpenAL source per voice, made once; one
/// OpenAL buffer per clip, made the first time the clip plays.
class OpenAlOutput final : public AudioBackEnd {
 public:
  /// Opens the output (`device`: OpenAL's name of a device, empty for the default); null with
  /// `error` set when OpenAL cannot give one.
  static std::unique_ptr<OpenAlOutput> Open(bool loopback, const std::string& device, int voices,
                                            int sampleRate, std::string& error);
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  /// The device's name as OpenAL gives it.
  const std::string& deviceName() const { return deviceName_; }

  int voiceCount() const override { return int(sources_.size()); }
  void Start(int voice, const AudioClip& clip, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool Finished(int voice) override;
  float Time(int voice) override;
  void SetLoop(int voice, bool loop) override;
  void SetGain(int voice, float gain) override;
  void SetPitch(int voice, float pitch) override;
  void SetPlacement(int voice, bool positional, const glm::vec3& position) override;
  void SetListener(float gain, const glm::vec3& position, const glm::quat& rotation) override;
  void Advance(double seconds) override;
  void SetCapture(AudioCapture capture) override { capture_ = std::move(capture); }

 private:
  OpenAlOutput() = default;
  // OpenAL calls act on the current context; a second loop may have made its own current.
  void Use() const;
  unsigned BufferOf(const AudioClip& clip);

  using RenderFn = void (*)(ALCdevice_struct*, void*, int);
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  RenderFn render_ = nullptr;  // set for a loopback device
  int sampleRate_ = 0;
  double owed_ = 0;  // frames of time not rendered yet
  std::string deviceName_;
  std::vector<unsigned> sources_;
  std::vector<unsigned> attached_;                  // buffer attached to each source
  std::unordered_map<uint32_t, unsigned> buffers_;  // by clip identity
  std::vector<float> scratch_;
  AudioCapture capture_;
};

}  // namespace Engine
