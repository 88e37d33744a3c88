// The victory screen's Rate control in the real scene: from the fifth cleared level on, once a
// launch, only where the platform has a rating page, which it opens through the device's opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/ui/PushButton.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

using Engine::RuntimePlatform;

std::vector<std::string>& RatePagesOpened() {
  static std::vector<std::string> opened;
  return opened;
}

// One launch of the game on `data`, on `platform`; the device's settings go back with the run.
struct RateLaunch {
  RateLaunch(const TempDir& data, RuntimePlatform platform) : run(data, 1, false) {
    if (!run.status) return;
    run.loop().RunFrames(3);
    root = run.loop().scene().FindFirst<Game::UIRootController>();
    Engine::Device::SetPlatform(platform);
    RatePagesOpened().clear();
    Engine::Device::SetOpener([](const std::string& address) {
      RatePagesOpened().push_back(address);
      return true;
    });
  }
  Game::UIVictory& Victory() { return *root->victory; }
  // Wins the level on offer; whether the victory screen offers Rate. With `press`, presses it
  // when offered.
  bool Win(bool press) {
    root->mainMenu->StartGame();
    run.core->Win();
    const bool offered = Victory().rate->activeSelf();
    if (offered && press) Victory().rate->GetComponent<Engine::UI::PushButton>()->onClick.Invoke();
    return offered;
  }
  void Continue() {
    Victory().Continue();
    run.loop().RunFrames(2);
  }

  GameRun run;
  Game::UIRootController* root = nullptr;
};

TEST(VictoryRate, FromTheFifthClearedLevelOnceALaunchWhereThePlatformHasAPage) {
  struct Case {
    RuntimePlatform platform;
    const char* page;  // none: no rating page there
  } const cases[] = {
      {RuntimePlatform::Android, "market://details?id=com.airturn.game"},
      {RuntimePlatform::IPhonePlayer, "itms-apps://apps.apple.com/app/airturn?action=write-review"},
      {RuntimePlatform::LinuxPlayer, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page ? c.page : "no page");
    TempDir data;
    RateLaunch launch(data, c.platform);
    ASSERT_TRUE(launch.run.status) << launch.run.status.error;
    std::vector<int64_t> offeredAt;
    for (int i = 0; i < 7; ++i) {
      if (launch.Win(true)) {
        offeredAt.push_back(launch.run.app->GetPlayerLevel());
        EXPECT_FALSE(launch.Victory().rate->activeSelf()) << "pressed, it goes";
      }
      launch.Continue();
    }
    EXPECT_EQ(offeredAt, c.page ? std::vector<int64_t>{5} : std::vector<int64_t>{});
    EXPECT_EQ(RatePagesOpened(),
              c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{});
  }
}

TEST(VictoryRate, EachLaunchOffersItOnceEvenWhenNotPressed) {
  TempDir data;
  for (int launchNumber = 0; launchNumber < 2; ++launchNumber) {
    SCOPED_TRACE(launchNumber);
    RateLaunch launch(data, RuntimePlatform::Android);
    ASSERT_TRUE(launch.run.status) << launch.run.status.error;
    if (launchNumber == 0)
      for (int i = 0; i < 4; ++i) launch.run.app->DebugNextLevel();
    EXPECT_TRUE(launch.Win(false));
    launch.Continue();
    EXPECT_FALSE(launch.Win(false)) << "not again in the same launch";
    EXPECT_TRUE(RatePagesOpened().empty());
  }
}

}  // namespace
}  // namespace Airturn::Test
