#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/FakeAdsProvider.h"
#include "toolkit/ads/UIFakeVideoAd.h"

namespace Toolkit::Ads {
namespace {

using Engine::LogLevel;
using Engine::SceneObject;

// A placeholder screen as the scene authors it: hidden, with a gauge, a finish button and a
// skip button below it.
class FakeVideoAd : public ::testing::Test {
 protected:
  FakeVideoAd() {
    screenObject.SetActive(false);
    screen.duration = 5;
    screen.gaugeImage =
        SceneObject::Create("Gauge", screenObject).AddComponent<Engine::UI::Image>();
    screen.finishButton = SceneObject::Create("Finish", screenObject);
    screen.skipButton = SceneObject::Create("Skip", screenObject);
  }
  // The time scale outlives the fixture, so a test that stops the game has to put it back to 1 or
  // later tests would run with game time frozen.
  ~FakeVideoAd() override { Engine::Time::SetTimeScale(1); }

  // Appends rather than overwrites, so a second answer to one request shows up as an extra
  // element. The callback captures the fixture and must not outlive it.
  AdCallback Recorder() {
    return [this](AdResult r) { answers.push_back(r); };
  }
  // One frame of exactly `seconds` of real time.
  void Frame(double seconds) {
    // The step has to be set before the frame runs, and it stays in force for later frames until
    // changed.
    clock->SetFrameSeconds(seconds);
    loop.RunFrame();
  }
  bool FinishShown() const { return screen.finishButton->activeSelf(); }
  float Gauge() const { return screen.gaugeImage->fillAmount; }

  // The loop below takes ownership of the clock; this raw pointer is kept just to change the step.
  // It is declared first because the loop's initialiser reads it, and the scene objects come after
  // the loop they live in.
  Engine::ManualClock* clock = new Engine::ManualClock(1.0 / 60.0);
  Engine::Loop loop{std::unique_ptr<Engine::Clock>(clock)};
  Engine::LogCapture log;
  SceneObject& screenObject = SceneObject::Create("Advert");
  UIFakeVideoAd& screen = screenObject.AddComponent<UIFakeVideoAd>();
  std::vector<AdResult> answers;
};

TEST_F(FakeVideoAd, FinishButtonAppearsAfterTheDurationOfRealTimeEvenWhenTheGameIsStopped) {
  Frame(1.0);  // the screen is shown at a time other than 0
  Engine::Time::SetTimeScale(0);
  screen.Show(Recorder());
  EXPECT_TRUE(screenObject.activeSelf());
  EXPECT_EQ(Gauge(), 0.0f);
  EXPECT_FALSE(FinishShown());

  // The gauge is the elapsed share of the duration: 4.9 / 5 = 0.98. The next 0.1 s brings it to
  // exactly full.
  Frame(4.9);
  EXPECT_FALSE(FinishShown()) << "4.9 s of 5";
  EXPECT_NEAR(Gauge(), 0.98f, 1e-5f);
  Frame(0.1);
  EXPECT_TRUE(FinishShown()) << "5.0 s of 5";
  EXPECT_EQ(Gauge(), 1.0f);
  Frame(3.0);
  EXPECT_EQ(Gauge(), 1.0f) << "the gauge stops full";
  // The one second is from the frame before the time scale went to 0; the 8 s run since then added
  // nothing to game time.
  EXPECT_EQ(Engine::Time::time(), 1.0) << "game time stood still throughout";
  EXPECT_TRUE(answers.empty()) << "nothing is answered until a button is pressed";

  // Shown again, it starts over: no finish button left from the last showing.
  screen.Finish();
  screen.Show(Recorder());
  EXPECT_FALSE(FinishShown());
  EXPECT_EQ(Gauge(), 0.0f);
}

TEST_F(FakeVideoAd, EachRequestIsAnsweredExactlyOnce) {
  struct Case {
    const char* what;
    bool canSkip;
    void (*press)(UIFakeVideoAd&);
    std::vector<AdResult> answers;
    // Covers both the screen's visibility and its pending request, which are expected to end
    // together.
    bool stillShown;
  };
  const Case cases[] = {
      {"finish", false, [](UIFakeVideoAd& s) { s.Finish(); }, {AdResult::Finished}, false},
      {"skip allowed", true, [](UIFakeVideoAd& s) { s.Skip(); }, {AdResult::Skipped}, false},
      {"skip not allowed", false, [](UIFakeVideoAd& s) { s.Skip(); }, {}, true},
  };
  for (const Case& c : cases) {
    answers.clear();
    screen.canSkip = c.canSkip;
    screen.Show(Recorder());
    Frame(1.0 / 60.0);
    EXPECT_EQ(screen.skipButton->activeSelf(), c.canSkip) << c.what;
    c.press(screen);
    c.press(screen);  // pressed twice: no second answer
    EXPECT_EQ(answers, c.answers) << c.what;
    EXPECT_EQ(screenObject.activeSelf(), c.stillShown) << c.what;
    EXPECT_EQ(screen.HasPendingRequest(), c.stillShown) << c.what;
    // Matters after the refused skip, whose request is still pending: it is answered here, and
    // that answer is cleared at the start of the next case.
    screen.Finish();  // close what is still up
  }
}

TEST_F(FakeVideoAd, ShowingAgainAnswersTheReplacedRequestFailed) {
  std::vector<std::string> heard;
  screen.Show([&](AdResult r) {
    heard.push_back("first " + std::string(r == AdResult::Failed ? "failed" : "other"));
  });
  screen.Show([&](AdResult r) {
    heard.push_back("second " + std::string(r == AdResult::Finished ? "finished" : "other"));
  });
  // The replaced request is answered inside the second Show, before any button is pressed, and the
  // screen stays up for the new one.
  EXPECT_EQ(heard, std::vector<std::string>{"first failed"});
  EXPECT_TRUE(screenObject.activeSelf());
  screen.Finish();
  EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second finished"}));

  // An answer that shows the screen again keeps it up for the new request.
  answers.clear();
  // The callback calls Show while Finish is still running. Hiding the screen after the callback
  // returned would close the new request's screen, so the first Finish must leave it up and the
  // recorder unanswered until the second.
  screen.Show([&](AdResult) { screen.Show(Recorder()); });
  screen.Finish();
  EXPECT_TRUE(screenObject.activeSelf());
  EXPECT_TRUE(answers.empty());
  screen.Finish();
  EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(screenObject.activeSelf());
}

TEST_F(FakeVideoAd, NullCallbackIsRefusedAndTheScreenStaysHidden) {
  screen.Show(nullptr);
  EXPECT_FALSE(screenObject.activeSelf());
  EXPECT_EQ(
      log.Count(LogLevel::Error, "UIFakeVideoAd.Show needs a callback: the request is refused"),
      1u);
}

TEST_F(FakeVideoAd, NoDurationCanBeFinishedAtOnce) {
  screen.duration = 0;
  // No frame runs before the checks, so Show itself has to set the full gauge and the finish
  // button when there is nothing to wait for.
  screen.Show(Recorder());
  EXPECT_TRUE(FinishShown());
  EXPECT_EQ(Gauge(), 1.0f);
}

TEST_F(FakeVideoAd, FakeProviderShowsItsScreensThroughTheFrontEnd) {
  SceneObject& holder = SceneObject::Create("Ads");
  auto& ads = holder.AddComponent<AdsController>();
  auto& fake = holder.AddComponent<FakeAdsProvider>();
  ads.provider = fake;
  fake.fakeVideoAdObj = screen;

  EXPECT_FALSE(ads.RewardedVideoReady()) << "no rewarded screen attached";
  // The front end answers Failed itself when no rewarded screen is attached, so the caller is not
  // left waiting and the video screen is not borrowed.
  ads.ShowRewardedAd(Recorder());
  EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Failed});
  EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded ad provider not ready"), 1u);
  EXPECT_FALSE(screenObject.activeSelf());

  answers.clear();
  ads.ShowVideoAd(Recorder());
  EXPECT_TRUE(screenObject.activeSelf());
  EXPECT_TRUE(answers.empty());
  screen.Finish();
  EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Finished});

  // The same screen may serve both kinds.
  fake.fakeRewardedVideoAdObj = screen;
  EXPECT_TRUE(ads.RewardedVideoReady());
  ads.ShowRewardedAd(Recorder());
  EXPECT_TRUE(screenObject.activeSelf());

  // Reached directly without its screen, the provider still answers.
  answers.clear();
  fake.fakeVideoAdObj = nullptr;
  // Bypasses the controller and its readiness check, so the Failed answer has to come from the
  // provider.
  fake.ShowInterstitialAd(Recorder());
  EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Failed});
}

}  // namespace
}  // namespace Toolkit::Ads
