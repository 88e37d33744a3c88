// In the window, a touch starts the waiting level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/ScriptedInput.h"
#include "game/flow/run/TouchToStart.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

// The finger goes down at 1.0 s. The first wait covers 0.9 s and must end with the level still in
// warm-up. The second runs to about 1.4 s, past both the touch and its release.
TEST(TouchToStart, ATouchWhileTheLevelWaitsStartsItAndNothingElseDoes) {
  TempDir data;
  GameRun run(data, 1, false);
  ASSERT_TRUE(run.status) << run.status.error;
  run.loop().AddSystem(std::make_unique<Game::TouchToStart>());
  run.host->scriptedInput()->Down(1.0, {270, 300}).Up(1.2);

  EXPECT_FALSE(run.RunUntil([&] { return !run.In(run.core->GS_WARMUP); }, 0.9));
  EXPECT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 0.5));
}

}  // namespace
}  // namespace Airturn::Test
