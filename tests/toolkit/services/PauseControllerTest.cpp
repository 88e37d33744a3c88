// Application pause and resume, with and without a countdown on unscaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "toolkit/services/PauseController.h"

namespace Airturn::Test {
namespace {

using Toolkit::PauseController;

// A loop of 0.1 s frames with one pause controller whose events are logged, with the Paused flag
// each listener saw.
struct PauseRig {
  Engine::Loop loop{std::make_unique<Engine::ManualClock>(0.1)};
  PauseController& pause = Engine::SceneObject::Create("pause").AddComponent<PauseController>();
  std::vector<std::string> log;

  explicit PauseRig(int countdown, bool autoResume = true) {
    pause.resumingCountdown = countdown;
    pause.autoResume = autoResume;
    // Builds a listener that logs its name with "+" if Paused() is already true at the moment of
    // the call and "-" if not. It holds the rig's address, so a rig must stay where it was built.
    auto note = [this](const char* what) {
      return [this, what] { log.push_back(std::string(what) + (pause.Paused() ? "+" : "-")); };
    };
    pause.onGamePaused.AddListener(note("paused"));
    pause.onGameResuming.AddListener(note("resuming"));
    pause.onGameResumed.AddListener(note("resumed"));
    loop.RunFrame();
  }
};

TEST(PauseController, CountdownResumesOnTheFirstFrameStrictlyPastIt) {
  PauseRig rig(3);
  rig.pause.StartGame();
  rig.loop.SendApplicationPause(true);
  EXPECT_TRUE(rig.pause.Paused());
  rig.loop.SendApplicationPause(false);
  EXPECT_TRUE(rig.pause.Resuming());
  // "paused-" shows that the paused event is raised before the flag is set. "resuming+" shows that
  // the game still counts as paused while the countdown runs.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"paused-", "resuming+"}));

  Engine::Time::SetTimeScale(0);  // listeners may freeze the game: the countdown goes on
  rig.loop.RunFrames(15);
  // 15 frames of 0.1 s use up 1.5 of the 3 seconds, although the time scale is zero.
  EXPECT_NEAR(rig.pause.ResumingRemainingTime(), 1.5f, 1e-3);
  rig.loop.RunFrames(15);  // exactly 3 s: not yet
  EXPECT_TRUE(rig.pause.Paused());
  rig.loop.RunFrame();
  EXPECT_FALSE(rig.pause.Paused());
  EXPECT_FALSE(rig.pause.Resuming());
  // The "+" on "resumed" means listeners run before the flag is cleared, so a listener that asks
  // Paused() still gets true.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"paused-", "resuming+", "resumed+"}));
  EXPECT_EQ(rig.pause.ResumingRemainingTime(), 0.0f);
}

TEST(PauseController, NoCountdownResumesAtOnce) {
  PauseRig rig(0);
  rig.pause.StartGame();
  rig.loop.SendApplicationPause(true);
  rig.loop.SendApplicationPause(false);
  // A countdown of 0 skips the resuming event altogether and resumes inside the notification
  // itself, with no frame run.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"paused-", "resumed+"}));
  EXPECT_FALSE(rig.pause.Paused());
}

TEST(PauseController, WithoutAutoResumeStaysPausedUntilResume) {
  PauseRig rig(0, false);
  rig.pause.StartGame();
  rig.loop.SendApplicationPause(true);
  rig.loop.SendApplicationPause(false);
  // Coming back to the foreground changes nothing here, however many frames pass. Only the
  // explicit Resume ends the pause, at once because the countdown is 0.
  rig.loop.RunFrames(5);
  EXPECT_TRUE(rig.pause.Paused());
  rig.pause.Resume();
  EXPECT_FALSE(rig.pause.Paused());
}

TEST(PauseController, OutsideARunOrDisabledNothingPauses) {
  PauseRig rig(0);
  rig.loop.SendApplicationPause(true);  // before StartGame
  rig.pause.StartGame();
  rig.pause.StopGame();
  rig.loop.SendApplicationPause(true);  // after StopGame
  EXPECT_TRUE(rig.log.empty());

  rig.pause.StartGame();
  // Disabling the component also stops a direct Pause during a run, so neither the event nor the
  // flag appears.
  rig.pause.SetEnabled(false);
  rig.pause.Pause();
  EXPECT_TRUE(rig.log.empty());
  EXPECT_FALSE(rig.pause.Paused());
}

TEST(PauseController, BackgroundDuringTheCountdownDoesNotPauseAgain) {
  PauseRig rig(3);
  rig.pause.StartGame();
  rig.loop.SendApplicationPause(true);
  rig.loop.SendApplicationPause(false);
  // The flag is still set during the countdown, so this second notification is ignored and the
  // countdown stays as it was.
  rig.loop.SendApplicationPause(true);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"paused-", "resuming+"}));
  // A direct Pause is not guarded by Paused: it raises the event again.
  rig.pause.Pause();
  // "paused+" differs from the first "paused-" because the flag was already set. The direct Pause
  // also cancels the countdown, hence Resuming() is false.
  EXPECT_EQ(rig.log.back(), "paused+");
  EXPECT_FALSE(rig.pause.Resuming());
}

TEST(PauseController, InsideTheAuthoringToolNotificationsNeedPauseInEditor) {
  // The editor flag is global, so it is switched off again at the end. The inner block destroys
  // the rig before that happens.
  Engine::Device::SetEditor(true);
  {
    PauseRig rig(0);
    rig.pause.StartGame();
    rig.loop.SendApplicationPause(true);
    EXPECT_TRUE(rig.log.empty());
    // The option is read at each notification, so setting it in the middle of a run takes effect
    // with the next one.
    rig.pause.pauseInEditor = true;
    rig.loop.SendApplicationPause(true);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"paused-"}));
  }
  Engine::Device::SetEditor(false);
}

}  // namespace
}  // namespace Airturn::Test
