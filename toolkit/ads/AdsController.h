#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ads/AdCallback.h"
#include "toolkit/ads/IAdsProvider.h"

namespace Toolkit::Ads {

/// The front-end callers use for adverts. It logs each request, checks that a provider is
/// attached and ready, and answers a request it cannot serve at once with `Failed`, so every
/// show request hears exactly one result.
class AdsController final : public Engine::Component {
  AIRTURN_OBJECT(AdsController, Engine::Component)

 public:
  Engine::Ref<IAdsProvider> provider;  ///< authored; may be absent

  /// Shows an interstitial video.
  void ShowVideoAd(AdCallback callback);
  /// Shows a rewarded video.
  void ShowRewardedAd(AdCallback callback);
  /// A provider is attached and has a rewarded advert ready. Logs nothing.
  bool RewardedVideoReady() const;
  /// A provider is attached and has a banner ready. Logs nothing.
  bool BannerReady() const;
  void ShowBanner();
  /// Hides the banner without asking whether one is ready.
  void HideBanner();

  /// Whether a provider is attached; if not, logs an error and answers `callback` with `Failed`.
  bool CheckProvider(const AdCallback& callback);
  /// Whether a provider is attached; if not, logs an error.
  bool CheckProvider();

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  using Ready = bool (IAdsProvider::*)();
  using Show = void (IAdsProvider::*)(AdCallback);
  // The steps both video kinds share; `request` and `notReady` are their log lines.
  void ShowVideo(const char* request, const char* notReady, Ready ready, Show show,
                 AdCallback callback);
};

}  // namespace Toolkit::Ads
