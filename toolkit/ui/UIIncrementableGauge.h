#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit::UI {

/// The axes a gauge may fill along (the gauge itself reads `x` and `y`).
enum class GaugeDirection : int32_t { HORIZONTAL, VERTICAL };
AIRTURN_ENUM(GaugeDirection, HORIZONTAL, VERTICAL)

/// A bar (a rectangle's upper anchor, an image's fill, or both) that moves towards a target
/// fraction within a target level on scaled time: rising at `incSpeed`, falling at `decSpeed`,
/// and crossing a level either at once or, when smooth, by filling to full (or emptying) at
/// `levelincSpeed` before it wraps. One level is crossed at a time.
class UIIncrementableGauge final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIIncrementableGauge, Engine::Behaviour)

 public:
  float incSpeed = 1;
  float decSpeed = 1;
  float levelincSpeed = 1;
  Engine::Ref<Engine::UI::RectTransform> gaugeRect;
  Engine::Ref<Engine::UI::Image> gaugeImage;
  float imageMaxFillRatio = 1;
  bool x = false;
  bool y = false;
  bool smoothLevelUp = false;
  bool smoothLevelDown = false;
  int32_t currentLevel = 0;
  int32_t targetLevel = 0;
  float targetValue = 0;

  float CurrentValue() const { return currentValue_; }
  void SetCurrentValueField(float value) { currentValue_ = value; }

  /// Heads for `value` (clamped to 0..1) in `level`; the same target changes nothing.
  void SetTargetValue(float value, int32_t level);
  /// Jumps to `value` (kept unclamped) in `level`, with no animation.
  void QuickResetToLevel(int32_t level, float value);
  /// Stores the value and shows it, clamped to 0..1, on the rectangle and the image.
  void SetRawValue(float value);
  /// One step towards `target` at `speed`; whether it got there.
  bool IncValueToTarget(float target, float speed);
  void LevelTransition(bool smooth, int32_t deltaLevel, float target, float afterValue);

  void Awake() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  float currentValue_ = 0;
};

}  // namespace Toolkit::UI
