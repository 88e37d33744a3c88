#pragma once
#include <string>

#include "toolkit/ads/IAdsProvider.h"

namespace Toolkit::Ads {

/// The provider for an advert network service. No network client is built in: it carries the
/// service's settings and never has an advert ready; a show request is answered `Failed` at once.
class NetworkAdsProvider final : public IAdsProvider {
  AIRTURN_OBJECT(NetworkAdsProvider, IAdsProvider)

 public:
  std::string rewardedPlacementId = "rewardedVideo";  ///< authored
  std::string simplePlacementId = "video";            ///< authored: interstitials
  std::string bannerPlacementId = "banner";           ///< authored
  std::string androidGameId;                          ///< authored
  std::string iosGameId;                              ///< authored
  bool debugMode = false;                             ///< authored: the service's test adverts

  bool InterstitialReady() override { return false; }
  void ShowInterstitialAd(AdCallback callback) override;
  bool RewardedReady() override { return false; }
  void ShowRewardedAd(AdCallback callback) override;

  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void AnswerFailed(const AdCallback& callback, const char* operation) const;
};

}  // namespace Toolkit::Ads
