#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/TextWrapper.h"

namespace Toolkit::UI {

/// Shows a number that, given a new target, waits `delay` and then runs from the value it showed
/// to the target over `incDuration` of unscaled time (so it runs while the game is paused),
/// through `strFormat` (a composite format with the value as {0}, or with `localized` the key of
/// one; either way numbers take the current language's marks, and a change of language redraws
/// it), firing "Increment" or "Decrement" on `animator` when the target changes.
class UIIncrementableCounter final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIIncrementableCounter, Engine::Behaviour)

 public:
  float delay = 0;
  float incDuration = 0.1f;
  Engine::Ref<Engine::AnimationController> animator;
  Engine::Ref<TextWrapper> text;
  bool localized = false;
  std::string strFormat;
  int64_t targetValue = 0;
  double lastTargetChangeTime = 0;
  int64_t lastTargetChangeValue = 0;

  int64_t currentValue() const { return currentValue_; }
  /// Stores the value only; nothing is redrawn.
  void SetCurrentValueField(int64_t value) { currentValue_ = value; }

  /// Shows `value` at once and makes it the target; no trigger fires.
  void Init(int64_t value);
  /// Stores the value and writes its display string to the text.
  void SetCurrentValue(int64_t value);
  /// Starts a run towards `value`; the current target is ignored.
  void SetTargetValue(int64_t value);
  /// The string shown for `value` (see `strFormat`).
  const std::string& Display(int64_t value);

  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  int64_t currentValue_ = 0;
  bool drawn_ = false;  // until it draws, the text keeps what it was authored with
  std::string format_, display_;
};

}  // namespace Toolkit::UI
