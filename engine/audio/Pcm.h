#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Decoded sound: 16-bit samples, interleaved when there are two channels.
struct Pcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

/// Why a clip could not be made: the member of its asset file and what is wrong.
struct ClipFault {
  std::string member;  ///< a JSON pointer into the clip's file ("/synth/voices/1/frequency")
  std::string message;
};

}  // namespace Engine
