#pragma once
#include <cstdint>

namespace Engine {

/// The frame's clock, set by the loop. Scaled values stop when `timeScale` is 0; unscaled ones
/// keep running (counters, countdowns, the fake advert screen).
class Time {
 public:
  static double time() { return time_; }                  ///< scaled seconds since start
  static float deltaTime() { return deltaTime_; }         ///< scaled length of this frame
  static double unscaledTime() { return unscaledTime_; }  ///< real seconds since start
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }  ///< fixed step, default 0.02 s
  static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static uint64_t frameCount() { return frameCount_; }  ///< frames begun since start
  /// Frames per second the player should aim for; -1 lets the platform choose.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// True while the loop runs fixed steps (deltaTime then reads fixedDeltaTime).
  static bool inFixedStep() { return inFixedStep_; }

  /// Back to the start-up values (new loop, new test).
  static void Reset();

 private:
  friend class Loop;
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float frameDeltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline uint64_t frameCount_ = 0;
  static inline int targetFrameRate_ = -1;
  static inline bool inFixedStep_ = false;
};

}  // namespace Engine
