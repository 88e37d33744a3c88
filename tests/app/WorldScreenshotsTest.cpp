// The world in play, rendered off-screen on the virtual display: each theme its own, the first
// level, a crash. AIRTURN_SCREENS_DIR keeps the pictures to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/run/CoreController.h"
#include "game/scenery/WorldDresser.h"
#include "game/scenery/WorldTheme.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

// The mean colour below the heads-up display, 0..255 a channel.
glm::vec3 Mean(const Engine::Image& image) {
  glm::dvec3 sum(0);
  int n = 0;
  for (int y = image.height / 5; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const glm::u8vec4 p = image.Pixel(x, y);
      sum += glm::dvec3(p.r, p.g, p.b);
      ++n;
    }
  return glm::vec3(sum / static_cast<double>(n));
}

TEST(WorldScreenshots, EachBandWearsItsOwnThemeAndACrashShows) {
  TempDir data;
  GameRun run(data, 3, true, Engine::HostMode::Screenshot);
  if (!run.status) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << run.status.error;
    GTEST_SKIP() << "no OpenGL display (" << run.status.error << "); run under xvfb-run";
  }
  auto* dresser = run.loop().scene().FindFirst<Game::WorldDresser>();
  ASSERT_NE(dresser, nullptr);
  run.bot->keepPlaying = false;
  // Levels 1, 4 and 11: the first of each of the first three bands.
  const struct {
    int64_t level;
    const char* name;
  } levels[] = {{0, "theme-day"}, {3, "theme-sunset"}, {10, "theme-night"}};
  std::vector<glm::vec3> means;
  std::vector<const Game::WorldTheme*> themes;
  for (const auto& l : levels) {
    run.app->Quit();
    run.Wait(0.3);
    run.core->Warmup(l.level);
    run.core->Go();
    run.Wait(2.5);  // the bot rides onto the first ramps
    themes.push_back(dresser->appliedTheme());
    means.push_back(Mean(run.Picture(l.name)));
  }
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = i + 1; j < means.size(); ++j) {
      EXPECT_NE(themes[i], themes[j]) << levels[i].name << " " << levels[j].name;
      const glm::vec3 d = means[i] - means[j];
      EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 30.0f)
          << levels[i].name << " and " << levels[j].name << " look alike";
    }

  // A crash on the first level, held on the frame the bike comes apart.
  run.app->Quit();
  run.Wait(0.3);
  run.bot->rides = false;
  run.core->Warmup(0);
  run.core->Go();
  ASSERT_TRUE(run.Crash(20));
  run.Wait(0.4);
  run.Picture("crash");
}

}  // namespace
}  // namespace Airturn::Test
