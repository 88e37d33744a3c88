#include "toolkit/ads/UIFakeVideoAd.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace Toolkit::Ads {

void UIFakeVideoAd::Show(AdCallback callback) {
  if (!AcceptsCallback(callback, "UIFakeVideoAd.Show", this)) return;
  AdCallback replaced = std::exchange(callback_, std::move(callback));
  startTime_ = Engine::Time::unscaledTime();
  sceneObject().SetActive(true);
  Refresh();  // gauge at 0, and no finish button left over from an earlier showing
  // Answered last: if that answer shows the screen again or finishes it, that holds.
  if (replaced) replaced(AdResult::Failed);
}

void UIFakeVideoAd::Finish() { Answer(AdResult::Finished); }

void UIFakeVideoAd::Skip() {
  if (canSkip) Answer(AdResult::Skipped);
}

float UIFakeVideoAd::Progress() const {
  if (duration <= 0) return 1;
  return static_cast<float>((Engine::Time::unscaledTime() - startTime_) / duration);
}

void UIFakeVideoAd::Update() { Refresh(); }

void UIFakeVideoAd::Refresh() {
  const float progress = Progress();
  if (gaugeImage) gaugeImage->fillAmount = std::clamp(progress, 0.0f, 1.0f);
  if (finishButton) finishButton->SetActive(progress >= 1);
  if (skipButton) skipButton->SetActive(canSkip);
}

void UIFakeVideoAd::Answer(AdResult result) {
  AdCallback callback = std::exchange(callback_, nullptr);
  if (callback) callback(result);
  // An answer that showed the screen again keeps it up.
  if (!callback_) sceneObject().SetActive(false);
}

void UIFakeVideoAd::DeclareMethods(Engine::MethodList& m) {
  m.Add("Finish", &UIFakeVideoAd::Finish);
  m.Add("Skip", &UIFakeVideoAd::Skip);
}

void UIFakeVideoAd::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "duration", duration);
  Engine::Field(v, "canSkip", canSkip);
  Engine::Field(v, "gaugeImage", gaugeImage);
  Engine::Field(v, "finishButton", finishButton);
  Engine::Field(v, "skipButton", skipButton);
}

}  // namespace Toolkit::Ads
