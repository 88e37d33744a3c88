#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

/// Where a frame's length comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Real seconds since the previous call (the first call gives the first frame's length).
  virtual double NextFrameSeconds() = 0;
};

/// The window's clock: real elapsed time, with long stalls clamped so that a breakpoint or a
/// suspended app does not fire hundreds of fixed steps.
class RealClock final : public Clock {
 public:
  explicit RealClock(double maxFrameSeconds = 1.0 / 3.0);
  double NextFrameSeconds() override;

 private:
  std::chrono::steady_clock::time_point last_;
  double maxFrame_;
};

/// Tests and --headless: every frame lasts exactly the same, so a run is deterministic.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double NextFrameSeconds() override { return frame_; }
  void SetFrameSeconds(double s) { frame_ = s; }

 private:
  double frame_;
};

/// The system's millisecond tick count as a signed 32-bit value (it wraps after ~24.8 days).
int32_t TickCountMs();

}  // namespace Engine
