// The real game scene with its sound on (music, the run's effects, a loopback output that mixes
// every frame): once warm, a frame of riding asks nothing of the heap.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "tests/app/GameRun.h"
#include "tests/support/CountingAllocator.h"

namespace Airturn::Test {
namespace {

// A sound that starts makes a fresh scene object for its voice and drops it when it ends, which
// allocates: those frames, and the one after (the layout sees the changed tree), are counted
// apart and printed; every other frame must allocate nothing.
TEST(RunAllocations, ASteadyFrameWithSoundAllocatesNothing) {
  TempDir data;
  GameRun run(data, 2, true);
  ASSERT_TRUE(run.status) << run.status.error;
  // Warm: a whole level played (landing and win effects out of their pools once, the win's
  // sound, the next warm-up), then the next run under way.
  ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60));
  ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 10));
  run.RunUntil([] { return false; }, 1);
  const Engine::AudioSystem& audio = *Engine::AudioSystem::Find();
  ASSERT_EQ(audio.output(), Engine::AudioOutput::Loopback);
  ASSERT_GE(audio.voicesInUse(), 1) << "the music plays";

  std::size_t steady = 0, around = 0;
  int frames = 0, steadyFrames = 0, starts = 0;
  bool lastChanged = false;
  while (frames < 600 && run.In(run.core->GS_STARTED)) {
    const uint64_t plays = audio.playsStarted();
    const int voices = audio.voicesInUse();
    const std::size_t n = CountAllocations([&] { run.loop().RunFrame(); });
    const bool changed = audio.playsStarted() != plays || audio.voicesInUse() != voices;
    starts += static_cast<int>(audio.playsStarted() - plays);
    if (changed || lastChanged) {
      around += n;
    } else {
      steady += n;
      ++steadyFrames;
    }
    lastChanged = changed;
    ++frames;
  }
  std::printf(
      "%d frames: %d steady, %zu allocations in them; %d sounds started, %zu allocations "
      "around their starts and ends\n",
      frames, steadyFrames, steady, starts, around);
  EXPECT_GE(steadyFrames, 300) << "the run went on long enough to judge";
  EXPECT_GE(starts, 1) << "effects played in the window";
  EXPECT_EQ(steady, 0u);
}

}  // namespace
}  // namespace Airturn::Test
