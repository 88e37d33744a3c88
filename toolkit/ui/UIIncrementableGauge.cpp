/*
 * Moves a bar frame by frame towards a fraction within a level. The setters change the target, and
 * Update compares the levels first: while they differ it works on crossing one, and once they
 * match it closes the gap to the target fraction. Both ways end in SetRawValue, which stores the
 * value and draws it.
 */
#include "toolkit/ui/UIIncrementableGauge.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Toolkit::UI {

void UIIncrementableGauge::SetTargetValue(float value, int32_t level) {
  if (value == targetValue && level == targetLevel) return;
  targetValue = std::clamp(value, 0.0f, 1.0f);
  targetLevel = level;
}

// Current and target are made equal in both level and value, so the next Update has nothing left
// to animate.
void UIIncrementableGauge::QuickResetToLevel(int32_t level, float value) {
  targetValue = value;
  currentLevel = targetLevel = level;
  SetRawValue(value);
}

// Only the drawn copy is clamped: 0.5 with an imageMaxFillRatio of 0.75 fills the image to 0.375.
void UIIncrementableGauge::SetRawValue(float value) {
  currentValue_ = value;
  const float c = std::clamp(value, 0.0f, 1.0f);
  if (Engine::UI::RectTransform* r = gaugeRect.Get()) {
    if (x) r->anchorMax.x = c;
    if (y) r->anchorMax.y = c;
  }
  if (Engine::UI::Image* image = gaugeImage.Get()) image->fillAmount = c * imageMaxFillRatio;
}

// A step that would overshoot lands on the target: from 0.9 towards 1 with a step of 0.2, next is
// 1.1, so exactly 1 is stored and true returned.
bool UIIncrementableGauge::IncValueToTarget(float target, float speed) {
  const float s = target - currentValue_ >= 0 ? 1.0f : -1.0f;
  const float next = currentValue_ + s * Engine::Time::deltaTime() * speed;
  const bool reached = s > 0 ? next >= target : next <= target;
  SetRawValue(reached ? target : next);
  return reached;
}

// Smoothly going from level 1 at 0.8 to level 2 at 0.3, the bar fills to 1, wraps to 0 as the
// level becomes 2, and later frames raise it to 0.3.
void UIIncrementableGauge::LevelTransition(bool smooth, int32_t deltaLevel, float target,
                                           float afterValue) {
  if (!smooth) {
    currentLevel += deltaLevel;
    SetRawValue(targetValue);
    return;
  }
  if (IncValueToTarget(target, levelincSpeed)) {
    currentLevel += deltaLevel;
    SetRawValue(afterValue);
  }
}

void UIIncrementableGauge::Awake() {
  currentLevel = 0;
  currentValue_ = 0;
  targetValue = 0;
  SetRawValue(0);
}

void UIIncrementableGauge::Update() {
  if (currentLevel == targetLevel) {
    IncValueToTarget(targetValue, currentValue_ < targetValue ? incSpeed : decSpeed);
  } else if (targetLevel > currentLevel) {
    LevelTransition(smoothLevelUp, +1, 1, 0);
  } else {
    LevelTransition(smoothLevelDown, -1, 0, 1);
  }
}

void UIIncrementableGauge::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "incSpeed", incSpeed);
  Engine::Field(v, "decSpeed", decSpeed);
  Engine::Field(v, "levelincSpeed", levelincSpeed);
  Engine::Field(v, "gaugeRect", gaugeRect);
  Engine::Field(v, "gaugeImage", gaugeImage);
  Engine::Field(v, "imageMaxFillRatio", imageMaxFillRatio);
  Engine::Field(v, "x", x);
  Engine::Field(v, "y", y);
  Engine::Field(v, "smoothLevelUp", smoothLevelUp);
  Engine::Field(v, "smoothLevelDown", smoothLevelDown);
}

}  // namespace Toolkit::UI
