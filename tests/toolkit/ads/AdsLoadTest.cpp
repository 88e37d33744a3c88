/*
 * Loads a scene with an advert controller and a network provider from a temporary folder, and
 * checks that the settings and the link between the two arrive. Types are registered and the asset
 * root is set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/AdsTypes.h"
#include "toolkit/ads/NetworkAdsProvider.h"

namespace Toolkit::Ads {
namespace {

TEST(AdsLoad, NetworkSettingsAndTheControllerWiringLoadFromTheScene) {
  Engine::LogCapture log;
  Engine::RegisterCoreTypes();
  RegisterAdsTypes();
  Airturn::Test::TempDir dir;
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  // The controller names a component that comes after it in the list, so the link must work
  // regardless of order. Each text setting has its own value, so that two swapped fields would
  // show.
  dir.Write("scenes/Ads.json", R"({"objects": [{"name": "Ads", "id": "ads", "components": [
      {"type": "AdsController", "provider": "#ads:NetworkAdsProvider"},
      {"type": "NetworkAdsProvider", "rewardedPlacementId": "r", "simplePlacementId": "s",
       "bannerPlacementId": "b", "androidGameId": "a1", "iosGameId": "i1", "debugMode": true}]}]})");
  Engine::Loop loop;
  const auto scene = Engine::Assets::LoadScene("scenes/Ads");
  ASSERT_TRUE(scene) << scene.error;
  auto* ads = loop.scene().FindFirst<AdsController>();
  ASSERT_NE(ads, nullptr);
  // The link is held as the general provider type; the cast gives access to the network settings.
  auto* network = dynamic_cast<NetworkAdsProvider*>(ads->provider.Get());
  ASSERT_NE(network, nullptr);
  EXPECT_EQ((std::vector<std::string>{network->rewardedPlacementId, network->simplePlacementId,
                                      network->bannerPlacementId, network->androidGameId,
                                      network->iosGameId}),
            (std::vector<std::string>{"r", "s", "b", "a1", "i1"}));
  EXPECT_TRUE(network->debugMode);
  // Done while the temporary folder still exists, as it is removed only when the test returns.
  Engine::Assets::UnloadAll();
}

}  // namespace
}  // namespace Toolkit::Ads
