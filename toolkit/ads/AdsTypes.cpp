#include "toolkit/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/NetworkAdsProvider.h"

namespace Toolkit::Ads {

void RegisterAdsTypes() {
  Engine::TypeRegistry::Register<AdsController>();
  Engine::TypeRegistry::Register<NetworkAdsProvider>();
}

}  // namespace Toolkit::Ads
