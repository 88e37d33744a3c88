/*
 * Sends each kind of request to its own placeholder screen. The screen then holds the callback and
 * answers it when the advert is finished or skipped, or with Failed when another request replaces
 * it.
 */
#include "toolkit/ads/FakeAdsProvider.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Toolkit::Ads {

void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) {
  ShowOn(fakeVideoAdObj, std::move(callback), "FakeAdsProvider.ShowInterstitialAd");
}

void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
  ShowOn(fakeRewardedVideoAdObj, std::move(callback), "FakeAdsProvider.ShowRewardedAd");
}

void FakeAdsProvider::ShowOn(const Engine::Ref<UIFakeVideoAd>& screen, AdCallback callback,
                             const char* operation) {
  // Tested here as well as in UIFakeVideoAd::Show, because the missing-screen path below calls
  // callback directly.
  if (!AcceptsCallback(callback, operation, this)) return;
  if (UIFakeVideoAd* shown = screen.Get()) {
    shown->Show(std::move(callback));
    return;
  }
  Engine::Log::Error(std::string(operation) + ": no placeholder screen attached", this);
  callback(AdResult::Failed);
}

void FakeAdsProvider::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "fakeVideoAdObj", fakeVideoAdObj);
  Engine::Field(v, "fakeRewardedVideoAdObj", fakeRewardedVideoAdObj);
}

}  // namespace Toolkit::Ads
