/*
 * Keeps a clock for each voice, moved on by elapsed seconds times pitch, and wraps or ends it at
 * the clip's length.
 */
#include "engine/audio/SilentOutput.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

SilentOutput::SilentOutput(int voices) : voices_(std::size_t(voices)) {}

void SilentOutput::Start(int voice, const AudioClip& clip, bool loop) {
  Voice& v = voices_[voice];
  // Pitch carries over from before; a pause does not.
  v = Voice{true, false, loop, 0, clip.length(), v.pitch};
}

void SilentOutput::Advance(double seconds) {
  for (Voice& v : voices_) {
    if (!v.playing || v.paused) continue;
    v.time += seconds * v.pitch;
    if (v.time < v.length) continue;
    if (v.loop && v.length > 0) {
      // Keeps the overshoot: 2.5 s into a 2 s loop becomes 0.5 s.
      v.time = std::fmod(v.time, v.length);
    } else {
      v.playing = false;
      v.time = 0;
    }
  }
}

}  // namespace Engine
