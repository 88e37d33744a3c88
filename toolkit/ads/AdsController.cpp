/*
 * Passes advert requests on to the attached provider. Both video kinds run through ShowVideo,
 * which checks callback, provider and readiness in that order and takes the readiness test and the
 * show call as member pointers. Banner requests have no callback, so their failures reach only the
 * log. No record of a running advert is kept here: once the callback has been moved to the
 * provider, answering it is the provider's duty.
 */
#include "toolkit/ads/AdsController.h"

#include <utility>

#include "engine/core/Log.h"

namespace Toolkit::Ads {

void AdsController::ShowVideoAd(AdCallback callback) {
  ShowVideo("ShowVideoAd", "Interstitial ad provider not ready", &IAdsProvider::InterstitialReady,
            &IAdsProvider::ShowInterstitialAd, std::move(callback));
}

void AdsController::ShowRewardedAd(AdCallback callback) {
  ShowVideo("ShowRewardedAd", "Rewarded ad provider not ready", &IAdsProvider::RewardedReady,
            &IAdsProvider::ShowRewardedAd, std::move(callback));
}

bool AdsController::RewardedVideoReady() const { return provider && provider->RewardedReady(); }

bool AdsController::BannerReady() const { return provider && provider->BannerReady(); }

void AdsController::ShowBanner() {
  Engine::Log::Info("ShowBanner", this);
  if (!CheckProvider()) return;
  if (provider->BannerReady())
    provider->ShowBanner();
  else
    Engine::Log::Info("Banner ad provider not ready", this);
}

void AdsController::HideBanner() {
  Engine::Log::Info("HideBanner", this);
  if (CheckProvider()) provider->HideBanner();
}

// The callback has already run when this returns false, so the caller must not answer it again.
bool AdsController::CheckProvider(const AdCallback& callback) {
  if (CheckProvider()) return true;
  if (callback) callback(AdResult::Failed);
  return false;
}

bool AdsController::CheckProvider() {
  if (provider) return true;
  Engine::Log::Error("No video provider defined", this);
  return false;
}

void AdsController::ShowVideo(const char* request, const char* notReady, Ready ready, Show show,
                              AdCallback callback) {
  Engine::Log::Info(request, this);
  // Comes first because the readiness failure below calls callback without testing it.
  if (!AcceptsCallback(callback, request, this)) return;
  if (!CheckProvider(callback)) return;
  IAdsProvider& source = *provider;
  // Calls through these member pointers are virtual, so they reach the attached provider's own
  // overrides.
  if ((source.*ready)()) {
    (source.*show)(std::move(callback));  // the provider answers when the advert ends
    return;
  }
  Engine::Log::Info(notReady, this);
  // The callback is still intact here, since it is moved only in the branch that returns.
  callback(AdResult::Failed);
}

void AdsController::DeclareMethods(Engine::MethodList& m) {
  m.Add("ShowBanner", &AdsController::ShowBanner);
  m.Add("HideBanner", &AdsController::HideBanner);
}

void AdsController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "provider", provider);
}

}  // namespace Toolkit::Ads
