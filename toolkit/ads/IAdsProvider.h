#pragma once
#include "engine/core/Component.h"
#include "toolkit/ads/AdCallback.h"

namespace Toolkit::Ads {

/// An advert source behind `AdsController`. A provider answers every show request it takes with
/// exactly one `AdResult`, when the advert ends. Banners are optional: by default there is none.
class IAdsProvider : public Engine::Component {
  AIRTURN_OBJECT(IAdsProvider, Engine::Component)

 public:
  virtual bool InterstitialReady() = 0;
  virtual void ShowInterstitialAd(AdCallback callback) = 0;
  virtual bool RewardedReady() = 0;
  virtual void ShowRewardedAd(AdCallback callback) = 0;
  virtual bool BannerReady() { return false; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}

 protected:
  IAdsProvider() = default;
};

}  // namespace Toolkit::Ads
