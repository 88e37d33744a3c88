/*
 * Enters the controller, both concrete providers and the placeholder screen in the engine's type
 * registry; the abstract IAdsProvider is not among them.
 */
#include "toolkit/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/FakeAdsProvider.h"
#include "toolkit/ads/NetworkAdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"

namespace Toolkit::Ads {

void RegisterAdsTypes() {
  Engine::TypeRegistry::Register<AdsController>();
  Engine::TypeRegistry::Register<NetworkAdsProvider>();
  Engine::TypeRegistry::Register<FakeAdsProvider>();
  Engine::TypeRegistry::Register<UIFakeVideoAd>();
}

}  // namespace Toolkit::Ads
