// Opening the running platform's rating page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "toolkit/services/RatingManager.h"

namespace Airturn::Test {
namespace {

using Engine::LogLevel;
using Engine::RuntimePlatform;
using Toolkit::RatingConf;
using Toolkit::RatingManager;

constexpr const char* kNoConf = "OpenRating called but no conf defined for current platform.";

// Addresses handed to the opener. A function-local static lets the lambda in RatingRig reach it
// without a capture; it outlives each rig, so the constructor clears it.
std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}

// Sets up one manager on a pretended Android device. loop comes first because members are
// initialised in declaration order and the manager is created during that; conf sits in the rig
// because the manager is given only a pointer to it.
struct RatingRig {
  Engine::Loop loop;
  RatingConf conf;
  RatingManager& manager;

  explicit RatingRig(std::vector<Toolkit::RatingPlatformConf> entries)
      : manager(Engine::SceneObject::Create("rating").AddComponent<RatingManager>()) {
    conf.platformsConf = std::move(entries);
    manager.conf = &conf;
    Opened().clear();
    Engine::Device::SetOpener([](const std::string& address) {
      Opened().push_back(address);
      return true;
    });
    Engine::Device::SetPlatform(RuntimePlatform::Android);
  }
  // The opener and platform are static device state, so leaving them set would carry over into
  // later tests.
  ~RatingRig() {
    Engine::Device::SetOpener(nullptr);
    Engine::Device::SetPlatform(RuntimePlatform::LinuxPlayer);
  }
};

TEST(RatingManager, OpensTheFirstEntryOfTheRunningPlatform) {
  RatingRig rig({{RuntimePlatform::IPhonePlayer, "itms-apps://apps.example/rate"},
                 {RuntimePlatform::Android, "market://details?id=first"},
                 {RuntimePlatform::Android, "market://details?id=second"}});
  EXPECT_TRUE(rig.manager.OpenRating());
  EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=first"}));
  // The static form finds the manager in the scene by itself; the second recorded address shows
  // that it went through to the opener.
  RatingManager::TryOpenRating();
  EXPECT_EQ(Opened().size(), 2u);
}

TEST(RatingManager, NoEntryForThePlatformLogsAndOpensNothing) {
  RatingRig rig({{RuntimePlatform::IPhonePlayer, "itms-apps://apps.example/rate"}});
  Engine::LogCapture log;
  EXPECT_FALSE(rig.manager.OpenRating());
  EXPECT_EQ(log.Count(LogLevel::Error, kNoConf), 1u);
  EXPECT_TRUE(Opened().empty());
}

TEST(RatingManager, OnlySecureWebAndStoreAddressesAreOpened) {
  for (const char* url : {"http://example.com/rate", "mailto:rate@example.com",
                          "file:///etc/passwd", "https://example.com/a b", ""}) {
    SCOPED_TRACE(url);
    // A new rig for each address empties Opened() and brings a new manager, so an earlier case
    // cannot influence the next.
    RatingRig rig({{RuntimePlatform::Android, url}});
    Engine::LogCapture log;
    EXPECT_FALSE(rig.manager.OpenRating());
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // The counterpart of the refused list: the same set-up with an https address succeeds, so the
  // refusals come from the address.
  RatingRig rig({{RuntimePlatform::Android, "https://example.com/rate"}});
  EXPECT_TRUE(rig.manager.OpenRating());
}

TEST(RatingManager, TryOpenRatingWithoutAManagerLogs) {
  Engine::Loop loop;
  Engine::LogCapture log;
  RatingManager::TryOpenRating();
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "TryOpenRating but there is not RatingManager instance in the scene."),
            1u);
}

}  // namespace
}  // namespace Airturn::Test
