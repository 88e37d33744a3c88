/*
 * Puts the static clock back to its start-up values, which must match the header's initialisers.
 */
#include "engine/core/Time.h"

namespace Engine {

void Time::Reset() {
  time_ = 0;
  deltaTime_ = frameDeltaTime_ = 0;
  unscaledTime_ = 0;
  unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  frameCount_ = 0;
  targetFrameRate_ = -1;
  inFixedStep_ = false;
}

}  // namespace Engine
