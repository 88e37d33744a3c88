/*
 * Reads the steady clock, which never runs backwards, to give clamped frame lengths and a wrapping
 * millisecond count.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

RealClock::RealClock(double maxFrameSeconds)
    : last_(std::chrono::steady_clock::now()), maxFrame_(maxFrameSeconds) {}

double RealClock::NextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // With the default limit of 1/3 s, a 2 s stall returns 0.333 s and the rest is dropped, because
  // last_ has already moved on.
  return std::clamp(s, 0.0, maxFrame_);
}

int32_t TickCountMs() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  // Wraps like the platform's counter: the low 32 bits, read as signed.
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

}  // namespace Engine
