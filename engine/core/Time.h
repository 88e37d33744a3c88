#pragma once
#include <cstdint>

#include "engine/core/RunContext.h"

namespace Engine {

/// The frame's clock, set by the loop. Scaled values stop when `timeScale` is 0; unscaled ones
/// keep running (counters, countdowns, the fake advert screen).
class Time {
 public:
  static double time() { return Now().time; }                  ///< scaled seconds since start
  static float deltaTime() { return Now().deltaTime; }         ///< scaled length of this frame
  static double unscaledTime() { return Now().unscaledTime; }  ///< real seconds since start
  static float unscaledDeltaTime() { return Now().unscaledDeltaTime; }
  static float fixedDeltaTime() { return Now().fixedDeltaTime; }  ///< fixed step, default 0.02 s
  static void SetFixedDeltaTime(float seconds) { Now().fixedDeltaTime = seconds; }
  static float timeScale() { return Now().timeScale; }
  static void SetTimeScale(float scale) { Now().timeScale = scale < 0 ? 0 : scale; }
  static uint64_t frameCount() { return Now().frameCount; }  ///< frames begun since start
  /// Frames per second the player should aim for; -1 lets the platform choose.
  static int targetFrameRate() { return Now().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { Now().targetFrameRate = fps; }
  /// True while the loop runs fixed steps (deltaTime then reads fixedDeltaTime).
  static bool inFixedStep() { return Now().inFixedStep; }

  /// Back to the start-up values (new loop, new test).
  static void Reset() { Now() = {}; }

 private:
  friend class Loop;
  // The run's clock, a slot of its context.
  struct State {
    double time = 0;
    float deltaTime = 0;
    float frameDeltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
  };
  static State& Now() { return RunContext::Current().Get<State>(); }
};

}  // namespace Engine
