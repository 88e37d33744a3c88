#pragma once
#include "engine/core/Ref.h"
#include "toolkit/ads/IAdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"

namespace Toolkit::Ads {

/// A provider that shows in-game placeholder screens instead of real adverts, so advert breaks
/// can be tried without a network. A kind is ready when its screen is attached.
class FakeAdsProvider final : public IAdsProvider {
  AIRTURN_OBJECT(FakeAdsProvider, IAdsProvider)

 public:
  Engine::Ref<UIFakeVideoAd> fakeVideoAdObj;          ///< authored: the interstitial screen
  Engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;  ///< authored: the rewarded screen

  bool InterstitialReady() override { return static_cast<bool>(fakeVideoAdObj); }
  void ShowInterstitialAd(AdCallback callback) override;
  bool RewardedReady() override { return static_cast<bool>(fakeRewardedVideoAdObj); }
  void ShowRewardedAd(AdCallback callback) override;

  void Reflect(Engine::FieldVisitor& v) override;

 private:
  // Shows `screen`, or answers `Failed` when it is missing (a caller that skipped the test).
  void ShowOn(const Engine::Ref<UIFakeVideoAd>& screen, AdCallback callback, const char* operation);
};

}  // namespace Toolkit::Ads
