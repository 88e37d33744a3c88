#pragma once
#include <cstddef>
#include <cstdint>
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

}  // namespace Engine
