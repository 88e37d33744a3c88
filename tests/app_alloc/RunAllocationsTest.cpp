// The real game scene with its sound on (music, the run's effects, a loopback output that mixes
// every frame): once warm, a frame of riding asks nothing of the heap, landings and their sounds
// and effects included.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "tests/app/GameRun.h"
#include "tests/support/CountingAllocator.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Airturn::Test {
namespace {

TEST(RunAllocations, ASteadyFrameWithSoundAllocatesNothing) {
  TempDir data;
  GameRun run(data, 2, true);
  ASSERT_TRUE(run.status) << run.status.error;
  // Warm: a whole level played (landing and win effects and their voices out of their pools
  // once, the next warm-up), then the next run under way.
  ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60));
  ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 10));
  run.RunUntil([] { return false; }, 1);
  const Engine::AudioSystem& audio = *Engine::AudioSystem::Find();
  ASSERT_EQ(audio.output(), Engine::AudioOutput::Loopback);
  ASSERT_GE(audio.voicesInUse(), 1) << "the music plays";

  // The record written at the win goes to disk off the frame: it is done before frames count.
  Toolkit::Persistence::PersitantDataUtils::FlushSaves();
  std::size_t allocations = 0;
  int frames = 0, allocating = 0;
  const uint64_t playsBefore = audio.playsStarted();
  int sectionsLaid = 0, settling = 0;
  while (frames < 600 && run.In(run.core->GS_STARTED)) {
    const int32_t section = run.core->CurrentSectionIndex();
    const int64_t coins = run.bot->figures().coinsEarned;
    const std::size_t n = CountAllocations([&] { run.loop().RunFrame(); });
    // Laying the next section of the level makes objects, as a warm-up does, and the physics
    // meets them on its next step: neither is a steady frame. Nor is a paid landing's: it saves
    // the record and starts the coins' flights.
    if (run.core->CurrentSectionIndex() != section) {
      ++sectionsLaid;
      settling = 2;
    }
    if (run.bot->figures().coinsEarned != coins) settling = 2;
    if (settling > 0) {
      --settling;
      continue;
    }
    allocations += n;
    allocating += n > 0;
    ++frames;
  }
  EXPECT_GE(sectionsLaid, 1) << "the run went into a section laid while riding";
  EXPECT_GE(frames, 300) << "the run went on long enough to judge";
  EXPECT_GE(audio.playsStarted() - playsBefore, 1u) << "effects played in the window";
  EXPECT_EQ(allocations, 0u) << allocating << " of " << frames << " frames allocated";
}

}  // namespace
}  // namespace Airturn::Test
