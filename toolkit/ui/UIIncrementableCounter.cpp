/*
 * Turns an integer into display text and runs it towards a target. SetTargetValue records the
 * target, the time and the value reached so far, and Update works out each frame's value afresh
 * from those, so no step error builds up. Whatever is drawn goes through SetCurrentValue, which
 * formats it with Display and hands it to the text; a language change redraws by the same path.
 */
#include "toolkit/ui/UIIncrementableCounter.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Toolkit::UI {
namespace {

// The longest int64_t takes 19 digits and a sign, so 24 characters cannot run out and the error
// code needs no check.
void AppendDecimal(std::string& out, int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

}  // namespace

// The returned reference is to display_, which the next call overwrites; copy it to keep it
// longer.
const std::string& UIIncrementableCounter::Display(int64_t value) {
  display_.clear();
  if (strFormat.empty()) {
    AppendDecimal(display_, value);
    return display_;
  }
  const std::string* format = &strFormat;
  // A score reads in the player's language even when its format is not a localised text.
  const auto* manager = Localization::LocalizationManager::Instance();
  const Localization::LocaleDef* locale = manager ? manager->CurrentLocale() : nullptr;
  const Localization::NumberStyle style =
      locale ? locale->numberStyle() : Localization::NumberStyle{};
  if (localized) {
    Localization::LocalizationUtils::Localize(locale, strFormat, format_);
    format = &format_;
  }
  const Localization::FormatArg args[] = {value};
  if (Localization::CompositeFormat(*format, args, display_, style)) return display_;
  // Not a composite format as a whole: every "{0}" still takes the value, the rest stays as it is.
  display_.clear();
  const std::string_view f = *format;
  for (std::size_t i = 0; i < f.size();) {
    // Near the end fewer than three characters are compared and cannot match, so "{0} of {" with 7
    // gives "7 of {".
    if (f.compare(i, 3, "{0}") == 0) {
      AppendDecimal(display_, value);
      i += 3;
    } else {
      display_.push_back(f[i++]);
    }
  }
  return display_;
}

void UIIncrementableCounter::SetCurrentValue(int64_t value) {
  currentValue_ = value;
  drawn_ = true;
  const std::string& s = Display(value);
  if (TextWrapper* t = text.Get()) t->SetText(s);
}

void UIIncrementableCounter::Init(int64_t value) {
  SetCurrentValue(value);
  targetValue = value;
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
  // Repeating the target must not restart the delay or fire the trigger again.
  if (value == targetValue) return;
  if (Engine::AnimationController* a = animator.Get(); a && a->sceneObject().activeSelf()) {
    // Compared with the old target, not with what is shown.
    a->ResetTrigger(value > targetValue ? "Decrement" : "Increment");
    a->SetTrigger(value > targetValue ? "Increment" : "Decrement");
  }
  targetValue = value;
  lastTargetChangeTime = Engine::Time::unscaledTime();
  lastTargetChangeValue = currentValue_;
}

void UIIncrementableCounter::Start() {
  if (auto* manager = Localization::LocalizationManager::Instance())
    manager->OnLangChanged.AddListener(
        [this] {
          if (drawn_) SetCurrentValue(currentValue_);
        },
        this);
}

void UIIncrementableCounter::Update() {
  if (targetValue == currentValue_) return;
  const double t = Engine::Time::unscaledTime() - lastTargetChangeTime;
  // Setting the target itself ends the run on the exact integer. A zero incDuration also ends
  // here, so the division below has a positive divisor.
  if (t >= static_cast<double>(delay) + incDuration) {
    SetCurrentValue(targetValue);
  } else if (t >= delay) {
    const float f = std::clamp(static_cast<float>(t - delay) / incDuration, 0.0f, 1.0f);
    const auto from = static_cast<float>(lastTargetChangeValue),
               to = static_cast<float>(targetValue);
    // With delay 0.5, incDuration 1 and a run from 100 to 200, t = 0.75 gives f = 0.25 and shows
    // 125; fractions are cut towards zero.
    SetCurrentValue(static_cast<int64_t>(from + (to - from) * f));
  }
}

void UIIncrementableCounter::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "delay", delay);
  Engine::Field(v, "incDuration", incDuration);
  Engine::Field(v, "animator", animator);
  Engine::Field(v, "text", text);
  Engine::Field(v, "localized", localized);
  Engine::Field(v, "strFormat", strFormat);
}

void UIIncrementableCounter::DeclareMethods(Engine::MethodList& m) {
  m.Add("Init", &UIIncrementableCounter::Init);
  m.Add("SetTargetValue", &UIIncrementableCounter::SetTargetValue);
}

}  // namespace Toolkit::UI
