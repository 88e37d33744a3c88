// The HUD in the real game scene: the coin counter showing the stored total, a win's coins flying
// from the rider to it, the progress bar of the generated level; and a picture of a fly-in under
// the virtual display, probed by its pixels (and kept for a person to look at).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/rider/Player.h"
#include "game/ui/UICoins.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMoveToTarget.h"
#include "tests/app/GameRun.h"

namespace Game::Test {
namespace {

using Airturn::Test::GameRun;
using Airturn::Test::TempDir;

// The sounds of `clip` playing under the coin display, by object identity.
std::set<uint32_t> Playing(const UICoins& coins, const std::string& clip) {
  const Engine::SceneObject& o = coins.sceneObject();
  std::set<uint32_t> ids;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i).name() == "SFX_" + clip) ids.insert(o.child(i).Id());
  return ids;
}

std::size_t Flying(const UICoins& coins) {
  const Engine::SceneObject& cont = *coins.poppingCont;
  std::size_t n = 0;
  for (std::size_t i = 0; i < cont.childCount(); ++i) n += cont.child(i).activeSelf();
  return n;
}

TEST(HudScene, ARunsCoinsFlyFromTheRiderToTheCounterWhichShowsTheStoredTotal) {
  TempDir data;
  GameRun run(data, 3, false);
  ASSERT_TRUE(run.status) << run.status.error;
  run.loop().RunFrames(2);
  auto* coins = run.loop().scene().FindFirst<UICoins>();
  ASSERT_NE(coins, nullptr);
  ASSERT_TRUE(coins->coinsCounter);
  EXPECT_EQ(coins->coinsCounter->text->text(), "0") << "set up by the UI root, shown at once";

  run.core->Go();
  run.loop().RunFrames(20);
  ASSERT_TRUE(run.In(run.core->GS_STARTED));
  auto* progress = run.loop().scene().FindFirst<UILevelSectionsProgression>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->sections.size(), run.core->CurrentLevelPrefabs().size());
  EXPECT_EQ(progress->startSection->levelTxt->text(), "1");
  EXPECT_EQ(progress->sections.back()->levelTxt->text(), "2");

  const Engine::SceneObject& rider = run.core->CurrentPlayer()->sceneObject();
  const glm::vec3 v = Engine::Camera::main()->WorldToViewportPoint(rider.transform().position());
  const glm::vec2 riderOnScreen = glm::vec2(v) * glm::vec2(Engine::Screen::size());
  run.core->currenciesController.WinCurrency(6, rider);
  EXPECT_EQ(run.app->GetCurrencies(), 6);
  EXPECT_EQ(Playing(*coins, "CoinWon").size(), 1u) << "the win's sound";
  run.loop().RunFrame();
  ASSERT_GE(Flying(*coins), 1u) << "the first coin pops at once";
  const Engine::SceneObject& first = coins->poppingCont->child(0);
  const glm::vec3 popped = first.GetComponent<Engine::UI::RectTransform>()->position();
  // Over the rider, give or take the authored offset (at most 1.4 world units up).
  EXPECT_NEAR(popped.x, riderOnScreen.x, 80);
  EXPECT_NEAR(popped.y, riderOnScreen.y + 40, 90);

  std::size_t most = 0, arrivals = 0;
  std::set<uint32_t> before;
  for (int f = 0; f < 150 && (Flying(*coins) > 0 || most == 0); ++f) {
    most = std::max(most, Flying(*coins));
    run.loop().RunFrame();
    // A sound that was not playing a frame ago is a new arrival (the pool hands out the idle
    // instance released earliest, never the one just given back while others wait).
    const std::set<uint32_t> now = Playing(*coins, "CoinCounter");
    for (uint32_t id : now) arrivals += before.count(id) == 0;
    before = now;
  }
  EXPECT_EQ(most, 6u);
  EXPECT_EQ(arrivals, 6u) << "each arrival sounds once";
  EXPECT_EQ(Flying(*coins), 0u) << "every coin has landed within 2.5 s";
  EXPECT_EQ(coins->poppingCont->childCount(), 0u) << "and gone back to its pool";
  run.loop().RunFrames(60);
  EXPECT_EQ(coins->coinsCounter->text->text(), "6");
}

// Pixels of a PNG, bottom-up coordinates.
struct Picture {
  int w = 0, h = 0;
  stbi_uc* data = nullptr;
  explicit Picture(const std::filesystem::path& png) {
    int channels = 0;
    data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
  }
  ~Picture() { stbi_image_free(data); }
  const stbi_uc* At(int x, int y) const { return data + 4 * ((h - 1 - y) * w + x); }
  // Coin gold: bright red, mid green, little blue.
  int Gold(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const stbi_uc* p = At(x, y);
        n += p[0] > 220 && p[1] > 140 && p[1] < 215 && p[2] < 90;
      }
    return n;
  }
};

TEST(HudScene, AFlyInOnScreen) {
  TempDir data;
  const std::filesystem::path png = data.path() / "HudFlyIn.png";
  Airturn::RegisterGameTypes();
  Airturn::PlayerOptions player;
  player.seed = 3;
  player.seedGiven = true;
  Engine::HostOptions h;
  h.mode = Engine::HostMode::Screenshot;
  h.frames = 14;
  h.screenshot = png.string();
  h.assets = (Airturn::Test::SourceDir() / "assets").string();
  h.dataDir = data.path().string();
  h.scene = "scenes/Game";
  h.seed = player.seed;
  h.prepare = [&](Engine::Host& host) { return Airturn::PrepareGame(host, player); };
  Engine::Host host(h);
  if (const Engine::Status started = host.Start(); !started) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << started.error;
    GTEST_SKIP() << "no OpenGL display (" << started.error << "); run under xvfb-run";
  }
  Engine::Loop& loop = host.loop();
  loop.RunFrames(2);
  auto* core = loop.scene().FindFirst<CoreController>();
  core->Go();
  loop.RunFrames(40);
  core->currenciesController.WinCurrency(8, core->CurrentPlayer()->sceneObject());
  ASSERT_TRUE(host.RunFrames());  // 14 frames of flight, then the picture
  const Picture shot(png);
  ASSERT_NE(shot.data, nullptr);
  ASSERT_EQ(shot.w, 540);
  // Coins on the way: gold in the middle band of the screen, away from the counter's icon.
  EXPECT_GT(shot.Gold(0, 300, 540, 860), 400);
  // The counter's icon, top right, is gold too.
  EXPECT_GT(shot.Gold(365, 890, 405, 930), 300);
  // The progress bar's start marker stands complete: orange.
  const stbi_uc* start = shot.At(71, 804);  // beside its number
  EXPECT_GT(start[0], 230);
  EXPECT_NEAR(start[1], 140, 25);
  EXPECT_LT(start[2], 80);
  if (const char* keep = std::getenv("AIRTURN_KEEP_SHOTS"))
    std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace Game::Test
