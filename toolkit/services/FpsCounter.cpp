/*
 * Counts frames and real time until the interval is over, then publishes the average and starts a
 * new interval. The text therefore changes once per interval, not on each frame. Start clears the
 * counters before it may hide the object.
 */
#include "toolkit/services/FpsCounter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Toolkit {

void FpsCounter::ToggleVisibility() { sceneObject().SetActive(!sceneObject().activeSelf()); }

void FpsCounter::Start() {
  frameCount = 0;
  accum = 0;
  if (!targetText) Engine::Log::Error("FpsCounter: targetText is required", &sceneObject());
  if (!startVisible) sceneObject().SetActive(false);
}

void FpsCounter::Update() {
  ++frameCount;
  accum += Engine::Time::unscaledDeltaTime();
  // Dividing by the time really elapsed allows for overshoot: 60 frames in 1.01 seconds show as
  // 59. The strict comparison also keeps the divisor above zero when refreshRate is 0.
  if (accum <= refreshRate) return;
  // lround rounds halves away from zero.
  lastFpsValueStr = std::to_string(std::lround(static_cast<float>(frameCount) / accum));
  frameCount = 0;
  accum = 0;
  if (TextWrapper* text = targetText.Get()) text->SetText(lastFpsValueStr);
}

void FpsCounter::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "refreshRate", refreshRate);
  Field(v, "targetText", targetText);
  Field(v, "startVisible", startVisible);
}

void FpsCounter::DeclareMethods(Engine::MethodList& m) {
  m.Add("ToggleVisibility", &FpsCounter::ToggleVisibility);
}

}  // namespace Toolkit
