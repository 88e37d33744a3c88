// The real game scene played headless by the bot: its landings, crashes and wins are heard
// (voices of the audio system) and seen (effect instances out of their pools, the camera shake).
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/anim/AnimationController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RiderEffects.h"
#include "game/rider/WinHandler.h"
#include "tests/app/GameRun.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {
namespace {

using Toolkit::Pooling::PoolsManager;

const Engine::AudioClip& Clip(const char* name) {
  const auto clip = Engine::Assets::Load<Engine::AudioClip>(std::string("sounds/") + name);
  EXPECT_TRUE(clip) << clip.error;
  return *clip;
}

/// Instances of an effect template now out of its pool.
int InUse(const Toolkit::FX* fx) {
  if (!fx) return 0;
  const auto* prefab = fx->GetComponent<Toolkit::Pooling::PooledObject>();
  for (const auto& [id, pool] : PoolsManager::Instance()->pools())
    if (pool.prefab.Get() == prefab) return static_cast<int>(pool.usedObjets.size());
  return 0;
}

/// What one frame of the run sounds and looks like.
struct Heard {
  int land = 0, trick = 0, crash = 0, win = 0, music = 0;
  int landFx = 0, trickFx = 0, crashFx = 0, winFx = 0;
  bool shaking = false;
};

struct EffectsRun : GameRun {
  EffectsRun(const TempDir& data, int32_t seed, bool autoplay) : GameRun(data, seed, autoplay) {}

  Heard Listen() const {
    const Engine::AudioSystem& audio = *Engine::AudioSystem::Find();
    Heard h;
    h.land = audio.VoicesPlaying(Clip("Land"));
    h.trick = audio.VoicesPlaying(Clip("LandTrick"));
    h.crash = audio.VoicesPlaying(Clip("Crash"));
    h.win = audio.VoicesPlaying(Clip("Win"));
    h.music = audio.VoicesPlaying(Clip("MusicLoop")) + audio.VoicesPlaying(Clip("MenuLoop"));
    if (const auto* fx = host->loop().scene().FindFirst<Game::RiderEffects>()) {
      h.landFx = InUse(fx->landFx.Get());
      h.trickFx = InUse(fx->trickLandFx.Get());
      h.crashFx = InUse(fx->crashFx.Get());
    }
    if (const auto* win = host->loop().scene().FindFirst<Game::WinHandler>())
      h.winFx = InUse(win->winFx.Get());
    const auto* shake = Engine::Camera::main()->GetComponent<Engine::AnimationController>();
    h.shaking = shake && shake->IsInState("Shaking");
    return h;
  }
};

TEST(RunEffects, LandingsAndWinsAreHeardAndSeen) {
  TempDir data;
  EffectsRun run(data, 1, true);
  ASSERT_TRUE(run.status) << run.status.error;
  ASSERT_EQ(Engine::AudioSystem::Find()->output(), Engine::AudioOutput::Loopback);

  // Firsts, in frames; the bot plays until each has happened or time runs out.
  int land = -1, trick = -1, win = -1, frame = 0;
  bool musicAlways = true, quietWarmup = true;
  run.RunUntil(
      [&] {
        ++frame;
        const Heard h = run.Listen();
        musicAlways = musicAlways && (h.music == 1 || h.music == 2);  // two while crossfading
        // The new rider's first frame on the track reports a landing: it is not heard.
        if (run.In(run.core->GS_WARMUP)) quietWarmup = quietWarmup && h.land + h.landFx == 0;
        if (land < 0 && h.land > 0 && h.landFx > 0) land = frame;
        if (trick < 0 && h.trick > 0 && h.trickFx > 0) trick = frame;
        if (win < 0 && h.win > 0 && h.winFx > 0 && h.shaking) win = frame;
        return land > 0 && trick > 0 && win > 0;
      },
      300);
  std::printf("first landing %d, trick %d, win %d (frames); bot: %d wins, %d paid landings\n", land,
              trick, win, run.bot->figures().wins, run.bot->figures().landingsPaid);
  EXPECT_GT(land, 0);
  EXPECT_GT(trick, 0);
  EXPECT_GT(win, 0);
  EXPECT_TRUE(musicAlways) << "music all along, never more than a crossfade's two voices";
  EXPECT_TRUE(quietWarmup);
}

// A finger that never lets go flips the bike over on the first jump and crashes it.
TEST(RunEffects, ACrashIsHeardAndShakesTheCamera) {
  TempDir data;
  EffectsRun run(data, 1, false);
  ASSERT_TRUE(run.status) << run.status.error;
  ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_WARMUP); }, 1));
  run.app->Go();
  run.host->scriptedInput()->Down(0.5, {270, 300});
  Heard at;
  ASSERT_TRUE(run.RunUntil(
      [&] {
        at = run.Listen();
        return at.crash > 0;
      },
      60));
  auto* death = run.loop().scene().FindFirst<Game::PlayerDeathHandler>();
  EXPECT_TRUE(death->Dying());
  EXPECT_EQ(at.crashFx, 1);
  EXPECT_TRUE(at.shaking);
  EXPECT_EQ(at.win + at.winFx, 0);
}

}  // namespace
}  // namespace Airturn::Test
