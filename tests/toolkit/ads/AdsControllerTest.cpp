/*
 * Checks the adverts front-end: what it logs, when it answers a request itself and when it leaves
 * the answer to a provider. Interstitial and rewarded adverts run through the same steps, driven
 * by a table of names and member pointers. RecordingProvider holds on to the callbacks it
 * receives, so a test decides when an advert ends and with what result. Log lines are often
 * compared as a whole list, so their order and number matter as well as their text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/ads/IAdsProvider.h"
#include "toolkit/ads/NetworkAdsProvider.h"

namespace Toolkit::Ads {
namespace {

using Engine::LogLevel;

// A provider whose readiness the test sets; it keeps the callbacks it takes, so the test can
// answer them, and lists the operations called on it.
class RecordingProvider final : public IAdsProvider {
  AIRTURN_OBJECT(RecordingProvider, IAdsProvider)

 public:
  // The video kinds start ready and the banner does not, so a test must switch the banner on
  // before it can be shown.
  bool interstitialReady = true, rewardedReady = true, bannerReady = false;
  std::vector<std::string> calls;
  std::vector<AdCallback> taken;

  bool InterstitialReady() override { return interstitialReady; }
  void ShowInterstitialAd(AdCallback callback) override { Take("ShowInterstitialAd", callback); }
  bool RewardedReady() override { return rewardedReady; }
  void ShowRewardedAd(AdCallback callback) override { Take("ShowRewardedAd", callback); }
  bool BannerReady() override { return bannerReady; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }

 private:
  // Stores the callback without running it, which leaves the request open until the test calls the
  // stored one. The reference is to the caller's own by-value parameter, so moving from it takes
  // nothing from anyone else.
  void Take(const char* call, AdCallback& callback) {
    calls.push_back(call);
    taken.push_back(std::move(callback));
  }
};

// A banner-less provider: the interface's defaults.
class VideoOnlyProvider final : public IAdsProvider {
  AIRTURN_OBJECT(VideoOnlyProvider, IAdsProvider)

 public:
  bool InterstitialReady() override { return false; }
  void ShowInterstitialAd(AdCallback) override {}
  bool RewardedReady() override { return false; }
  void ShowRewardedAd(AdCallback) override {}
};

// The two video kinds, which follow the same steps with their own words.
struct Kind {
  const char* request;
  const char* notReady;
  const char* providerCall;
  // These two pointers pick the front-end method to call and the readiness flag to flip, so one
  // loop body serves both kinds.
  void (AdsController::*show)(AdCallback);
  bool RecordingProvider::*ready;
};
// The front-end's ShowVideoAd becomes ShowInterstitialAd at the provider, while the rewarded call
// has the same name on both sides; that is why the request and the provider call are separate
// columns.
const Kind kKinds[] = {
    {"ShowVideoAd", "Interstitial ad provider not ready", "ShowInterstitialAd",
     &AdsController::ShowVideoAd, &RecordingProvider::interstitialReady},
    {"ShowRewardedAd", "Rewarded ad provider not ready", "ShowRewardedAd",
     &AdsController::ShowRewardedAd, &RecordingProvider::rewardedReady},
};

class AdsFrontEnd : public ::testing::Test {
 protected:
  // Shows through the front-end and records every answer.
  void Request(const Kind& kind) {
    Request(kind, [this](AdResult r) { answers.push_back(r); });
  }
  // Takes the callback from the test, which lets a test pass an empty one.
  void Request(const Kind& kind, AdCallback callback) { (ads.*kind.show)(std::move(callback)); }
  // Joins level and message, as in "info: ShowVideoAd", so that one comparison covers text, level
  // and order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Engine::LogEntry& e : log.entries())
      lines.push_back(std::string(Engine::Log::LevelName(e.level)) + ": " + e.message);
    return lines;
  }

  Engine::Loop loop;
  Engine::LogCapture log;
  Engine::SceneObject& holder = Engine::SceneObject::Create("ads");
  AdsController& ads = holder.AddComponent<AdsController>();
  // Sits on the same object as the front-end but is not connected to it; a test does that by
  // setting ads.provider.
  RecordingProvider& provider = holder.AddComponent<RecordingProvider>();
  std::vector<AdResult> answers;
};

TEST_F(AdsFrontEnd, WithoutProviderEveryRequestFailsOnceAfterTheErrorLine) {
  for (const Kind& kind : kKinds) {
    log.Clear();
    answers.clear();
    Request(kind);
    // The failure arrives during the call itself, with no frame run in between.
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Failed}) << kind.request;
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("info: ") + kind.request,
                                                 "error: No video provider defined"}));
  }
  EXPECT_FALSE(ads.RewardedVideoReady());
  EXPECT_FALSE(ads.BannerReady());
  // Starts the list afresh, so that it holds only what the two banner calls write.
  log.Clear();
  ads.ShowBanner();
  ads.HideBanner();
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"info: ShowBanner", "error: No video provider defined",
                                      "info: HideBanner", "error: No video provider defined"}));
  // A provider on the same object is not picked up by itself.
  EXPECT_TRUE(provider.calls.empty());
}

TEST_F(AdsFrontEnd, NotReadyFailsAtOnceAndReadyHandsTheRequestOver) {
  ads.provider = provider;
  for (const Kind& kind : kKinds) {
    // Selects the flag of the kind under test, for example interstitialReady in the first pass.
    provider.*kind.ready = false;
    log.Clear();
    answers.clear();
    Request(kind);
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("info: ") + kind.request,
                                                 std::string("info: ") + kind.notReady}));
    // The front-end turned the request down itself, without passing it to the provider.
    EXPECT_TRUE(provider.calls.empty());

    provider.*kind.ready = true;
    answers.clear();
    Request(kind);
    EXPECT_TRUE(answers.empty()) << "the provider answers when the advert ends";
    ASSERT_EQ(provider.calls, std::vector<std::string>{kind.providerCall});
    // Plays the provider's part at the end of an advert. Skipped must reach the caller unchanged,
    // not turned into Failed.
    provider.taken.back()(AdResult::Skipped);
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Skipped});
    // The next pass expects an empty list before its own request. The taken callbacks may stay,
    // since back() picks the newest.
    provider.calls.clear();
  }
  provider.rewardedReady = true;
  EXPECT_TRUE(ads.RewardedVideoReady());
  provider.rewardedReady = false;
  EXPECT_FALSE(ads.RewardedVideoReady());
  // An advert that is not ready is an ordinary outcome, logged as information and not as an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AdsFrontEnd, BannerShowsOnlyWhenReadyButHidesRegardless) {
  ads.provider = provider;
  ads.ShowBanner();
  ads.HideBanner();
  // The first ShowBanner stopped at the readiness check, while HideBanner went through without
  // one.
  EXPECT_EQ(provider.calls, std::vector<std::string>{"HideBanner"});
  EXPECT_EQ(log.Count(LogLevel::Info, "Banner ad provider not ready"), 1u);

  provider.bannerReady = true;
  EXPECT_TRUE(ads.BannerReady());
  ads.ShowBanner();
  // The list still holds the earlier HideBanner, so only the last entry is new.
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));

  // A provider that keeps the defaults has no banner, and hiding it does nothing.
  ads.provider = holder.AddComponent<VideoOnlyProvider>();
  EXPECT_FALSE(ads.BannerReady());
  log.Clear();
  ads.HideBanner();
  ads.ShowBanner();
  // Hiding writes just its request line, while showing adds the not-ready line because the default
  // answer to BannerReady is no.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"info: HideBanner", "info: ShowBanner",
                                               "info: Banner ad provider not ready"}));
}

TEST_F(AdsFrontEnd, NullCallbackIsRefusedWithAnError) {
  for (bool attached : {false, true}) {
    // Naming the Ref type gives both branches of the conditional a common type, which a component
    // reference and nullptr do not have.
    ads.provider = attached ? Engine::Ref<IAdsProvider>(provider) : nullptr;
    for (const Kind& kind : kKinds) {
      log.Clear();
      // The null pointer becomes an empty callback. The refusal must be the same with and without
      // a provider attached.
      Request(kind, nullptr);
      EXPECT_EQ(log.Count(LogLevel::Error,
                          std::string(kind.request) + " needs a callback: the request is refused"),
                1u);
    }
  }
  // With the provider attached both kinds were ready, so only the missing callback can have held
  // the requests back.
  EXPECT_TRUE(provider.calls.empty());
}

TEST_F(AdsFrontEnd, NetworkProviderCarriesItsSettingsAndNeverHasAnAdvert) {
  auto& network = holder.AddComponent<NetworkAdsProvider>();
  EXPECT_EQ(network.rewardedPlacementId, "rewardedVideo");
  EXPECT_EQ(network.simplePlacementId, "video");
  EXPECT_EQ(network.bannerPlacementId, "banner");
  EXPECT_EQ(network.androidGameId, "");
  EXPECT_EQ(network.iosGameId, "");
  EXPECT_FALSE(network.debugMode);
  EXPECT_FALSE(network.BannerReady());

  ads.provider = network;
  for (const Kind& kind : kKinds) {
    answers.clear();
    log.Clear();
    Request(kind);
    // The provider reports neither kind as ready, so this Failed comes from the front-end's own
    // check.
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(log.Count(LogLevel::Info, kind.notReady), 1u);
  }
  // Reached directly, it still answers once, with Failed.
  answers.clear();
  network.ShowInterstitialAd([this](AdResult r) { answers.push_back(r); });
  network.ShowRewardedAd([this](AdResult r) { answers.push_back(r); });
  // One entry for each direct call, which shows that neither request was dropped or answered
  // twice.
  EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
  network.ShowRewardedAd(nullptr);
  // The two calls before it had callbacks and the log was last cleared in the loop, so this single
  // line belongs to the null one.
  EXPECT_EQ(log.CountContaining("needs a callback"), 1u);
}

}  // namespace
}  // namespace Toolkit::Ads
