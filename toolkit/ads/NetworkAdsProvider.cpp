/*
 * Answers both kinds of show request with Failed through one shared helper, and reflects the
 * service's settings.
 */
#include "toolkit/ads/NetworkAdsProvider.h"

namespace Toolkit::Ads {

void NetworkAdsProvider::ShowInterstitialAd(AdCallback callback) {
  AnswerFailed(callback, "NetworkAdsProvider.ShowInterstitialAd");
}

void NetworkAdsProvider::ShowRewardedAd(AdCallback callback) {
  AnswerFailed(callback, "NetworkAdsProvider.ShowRewardedAd");
}

void NetworkAdsProvider::AnswerFailed(const AdCallback& callback, const char* operation) const {
  // The callback runs inside the show call, so a direct caller must be ready for the answer before
  // its request returns. AdsController does not get this far: the ready tests are false, and it
  // answers Failed itself.
  if (AcceptsCallback(callback, operation, this)) callback(AdResult::Failed);
}

void NetworkAdsProvider::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "rewardedPlacementId", rewardedPlacementId);
  Engine::Field(v, "simplePlacementId", simplePlacementId);
  Engine::Field(v, "bannerPlacementId", bannerPlacementId);
  Engine::Field(v, "androidGameId", androidGameId);
  Engine::Field(v, "iosGameId", iosGameId);
  Engine::Field(v, "debugMode", debugMode);
}

}  // namespace Toolkit::Ads
