// Haptic pulses: the switch, the rate limit by strength, the one-shot per type and API level,
// and a bridge that fails without stopping anything.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAndroidDevice.h"
#include "toolkit/vibration/IosTapticManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Toolkit::Vibration {
namespace {

using Type = VibrationManager::VibrationType;
using Engine::LogLevel;

// Drives the vibration service against a simulated Android device under a clock moved by hand. The
// service is handed the device and the loop is handed the service; device_ only observes, so it
// must not be used once loop_ is gone. Each test starts with a new loop and therefore with an
// unused rate limit.
class VibrationTest : public ::testing::Test {
 protected:
  VibrationTest() {
    auto device = std::make_unique<Engine::DesktopAndroidDevice>();
    // Taken before the move below, which leaves device null.
    device_ = device.get();
    loop_.AddSystem(std::make_unique<VibrationService>(std::move(device)));
  }

  // Moves game time to `seconds` (forward only).
  void At(double seconds) {
    // The clock takes a frame length, so the difference to the present time is passed; the cast
    // relies on the loop running on a ManualClock.
    static_cast<Engine::ManualClock&>(loop_.clock())
        .SetFrameSeconds(seconds - Engine::Time::time());
    loop_.RunFrame();
  }
  std::size_t Pulses() const { return device_->vibratorCalls().size(); }

  Engine::Loop loop_;
  Engine::DesktopAndroidDevice* device_ = nullptr;
  Engine::LogCapture log_;
};

TEST_F(VibrationTest, RateLimitDropsEqualOrWeakerWithinTheDelay) {
  struct Case {
    Type first;
    Type second;
    double secondAt;  // the first is at 10.00
    bool sent;
  };
  // The delay lies between 0.0999 and 0.11 s: requests at 10.05 and 10.0999 are too early, 10.11
  // is late enough. A stronger type passes at once, which is why SMALL then BIG succeeds at the
  // same instant.
  const Case cases[] = {
      {Type::SMALL, Type::SMALL, 10.05, false},     {Type::SMALL, Type::SMALL, 10.11, true},
      {Type::SMALL, Type::BIG, 10.00, true},        {Type::BIG, Type::SMALL, 10.05, false},
      {Type::BIG, Type::MEDIUM, 10.05, false},      {Type::BIG, Type::MEDIUM, 10.11, true},
      {Type::MEDIUM, Type::MEDIUM, 10.0999, false},
  };
  for (const Case& c : cases) {
    Engine::Loop loop;  // a loop of its own: the rate-limit state starts clean
    auto device = std::make_unique<Engine::DesktopAndroidDevice>();
    Engine::DesktopAndroidDevice& d = *device;
    loop.AddSystem(std::make_unique<VibrationService>(std::move(device)));
    auto& clock = static_cast<Engine::ManualClock&>(loop.clock());
    clock.SetFrameSeconds(10.0);
    loop.RunFrame();
    VibrationManager::Vibrate(c.first);
    // A case at exactly 10.0 runs no further frame, so both requests fall in the same one.
    if (c.secondAt > 10.0) {
      clock.SetFrameSeconds(c.secondAt - Engine::Time::time());
      loop.RunFrame();
    }
    VibrationManager::Vibrate(c.second);
    ASSERT_EQ(d.vibratorCalls().size(), c.sent ? 2u : 1u)
        << VibrationManager::Name(c.first) << " then " << VibrationManager::Name(c.second) << " at "
        << c.secondAt;
  }
}

TEST_F(VibrationTest, DroppedRequestIsLoggedAndKeepsTheAcceptedState) {
  At(10.0);
  VibrationManager::Vibrate(Type::SMALL);
  At(10.05);
  VibrationManager::Vibrate(Type::SMALL);
  EXPECT_EQ(log_.Count(LogLevel::Info, "Vibrate SMALL"), 1u);
  EXPECT_EQ(log_.CountContaining("Vibration ignored (lower or equal type SMALL / SMALL and delay "
                                 "not done 0.05"),
            1u);
  // Measured from the accepted request, not the dropped one.
  At(10.11);
  // This comes 0.11 s after the accepted pulse but only 0.06 s after the dropped one, so it would
  // be refused if a drop renewed the time.
  VibrationManager::Vibrate(Type::SMALL);
  EXPECT_EQ(Pulses(), 2u);
}

TEST_F(VibrationTest, FirstRequestAfterStartIsAcceptedEvenAtTimeZero) {
  // lastVibrationFrameTime starts at -1; a start of 0 would put this request inside the delay of a
  // pulse that was never sent.
  VibrationManager::Vibrate(Type::SMALL);
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(VibrationTest, LengthAndAmplitudeByType) {
  // The order matters: all three fall in one frame, and only rising strength gets past the rate
  // limit. BIG first would leave a single pulse.
  VibrationManager::Vibrate(Type::SMALL);
  VibrationManager::Vibrate(Type::MEDIUM);
  VibrationManager::Vibrate(Type::BIG);
  const auto& calls = device_->vibratorCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "createOneShot");
  EXPECT_EQ(calls[0].ms, 25);
  EXPECT_EQ(calls[0].amplitude, 64);
  EXPECT_EQ(calls[1].ms, 100);
  EXPECT_EQ(calls[1].amplitude, 128);
  EXPECT_EQ(calls[2].ms, 300);
  EXPECT_EQ(calls[2].amplitude, -1);
}

TEST_F(VibrationTest, DisabledSendsNothingAndLeavesTheRateLimitAlone) {
  At(10.0);
  VibrationManager::SetEnabled(false);
  VibrationManager::Vibrate(Type::BIG);
  EXPECT_EQ(Pulses(), 0u);
  EXPECT_EQ(log_.Count(LogLevel::Info, "Vibration disabled"), 1u);
  VibrationService& s = *VibrationManager::Service();
  // Still the starting values, so the disabled request recorded nothing for the rate limit to
  // compare with.
  EXPECT_EQ(s.lastVibrationFrameTime, -1);
  EXPECT_EQ(s.lastVibrationType, Type::SMALL);
  VibrationManager::SetEnabled(true);
  VibrationManager::Vibrate(Type::SMALL);  // a disabled BIG did not hold it back
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(VibrationTest, LogEnabledFalseWritesNoLines) {
  VibrationManager::Service()->LogEnabled = false;
  // The three requests meet the three outcomes that would otherwise log: accepted, dropped as
  // equal within the delay, and refused as disabled.
  VibrationManager::Vibrate(Type::SMALL);
  VibrationManager::Vibrate(Type::SMALL);
  VibrationManager::SetEnabled(false);
  VibrationManager::Vibrate(Type::SMALL);
  EXPECT_EQ(Pulses(), 1u);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(VibrationTest, BelowApi26EveryOneShotIsThePlainVibrate) {
  // Android has VibrationEffect only from API 26, so at 25 the plain calls must be used, and
  // amplitudes have nowhere to go.
  device_->apiLevel = 25;
  VibrationManager::Vibrate(Type::MEDIUM);
  AndroidVibrationManager& android = VibrationManager::Service()->android();
  // Calls on the bridge itself are not rate limited, so this pulse goes out in the same frame as
  // MEDIUM.
  android.CreateOneShot(40);
  const int64_t timings[] = {0, 50, 20};
  const int32_t amplitudes[] = {0, 255, 0};
  android.CreateWaveform(timings, amplitudes, -1);
  EXPECT_FALSE(android.HasAmplituideControl());
  const auto& calls = device_->vibratorCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "vibrate(long)");
  EXPECT_EQ(calls[0].ms, 100);
  EXPECT_EQ(calls[1].ms, 40);
  EXPECT_EQ(calls[2].method, "vibrate(long[],int)");
  EXPECT_EQ(calls[2].timings, std::vector<int64_t>(timings, timings + 3));
  EXPECT_FALSE(android.hadFailure());
}

TEST_F(VibrationTest, FromApi26TheBridgeMakesEffects) {
  // Set to a distinctive value before the bridge is used, so that the 77 expected below can only
  // have been read from the device.
  device_->defaultAmplitude = 77;
  AndroidVibrationManager& android = VibrationManager::Service()->android();
  android.CreateOneShot(40);  // the default amplitude, read from VibrationEffect
  const int64_t timings[] = {0, 50};
  android.CreateWaveform(timings, 0);
  android.Cancel();
  EXPECT_TRUE(android.HasVibrator());
  EXPECT_TRUE(android.HasAmplituideControl());
  const auto& calls = device_->vibratorCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "createOneShot");
  EXPECT_EQ(calls[0].amplitude, 77);
  EXPECT_EQ(calls[1].method, "createWaveform");
  EXPECT_EQ(calls[1].repeat, 0);
  EXPECT_EQ(calls[2].method, "cancel");
  EXPECT_TRUE(android.IsSupport());
}

TEST_F(VibrationTest, ApiLevelReadReleasesTheClassAndEffectsAreReleased) {
  AndroidVibrationManager& android = VibrationManager::Service()->android();
  // Counted before the bridge has fetched the objects it keeps, so the later + 4 is exactly those.
  const std::size_t before = device_->liveHandles();
  ASSERT_EQ(Engine::JavaAs<int32_t>(android.getSDKInt()), 30);
  EXPECT_EQ(device_->liveHandles(), before);
  VibrationManager::Vibrate(Type::BIG);
  VibrationManager::Vibrate(Type::BIG);
  // Kept: the activity class, the activity, the vibrator and VibrationEffect; no effect leaks.
  EXPECT_EQ(device_->liveHandles(), before + 4);
}

TEST_F(VibrationTest, MissingActivityOrVibratorIsContainedAndLoggedOnce) {
  // First no activity at all, then an activity without a vibrator, so the bridge is tried with
  // each of the two things it needs missing.
  for (const bool activity : {false, true}) {
    Engine::Loop loop;
    auto device = std::make_unique<Engine::DesktopAndroidDevice>();
    device->hasActivity = activity;
    device->hasVibrator = false;
    Engine::DesktopAndroidDevice& d = *device;
    loop.AddSystem(std::make_unique<VibrationService>(std::move(device)));
    Engine::LogCapture log;
    VibrationManager::Vibrate(Type::SMALL);
    VibrationManager::Vibrate(Type::BIG);
    VibrationManager::Service()->android().Cancel();
    EXPECT_TRUE(d.vibratorCalls().empty());
    // Three calls fail but one warning is written; the Info line for BIG still appears, so a
    // broken bridge does not stop requests being accepted.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "activity " << activity;
    EXPECT_EQ(log.Count(LogLevel::Info, "Vibrate BIG"), 1u);
    EXPECT_FALSE(VibrationManager::Service()->android().HasVibrator());
  }
}

TEST_F(VibrationTest, RefusedArgumentIsContained) {
  AndroidVibrationManager& android = VibrationManager::Service()->android();
  android.CreateOneShot(0, 64);  // a length the framework refuses
  const int64_t timings[] = {0, 50};
  android.CreateWaveform(timings, 5);  // a repeat index out of range
  EXPECT_TRUE(device_->vibratorCalls().empty());
  EXPECT_TRUE(android.hadFailure());
  // Two refusals share one warning, and the failure is remembered without shutting the bridge: the
  // next valid pulse goes out.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  android.CreateOneShot(30, 64);
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(VibrationTest, WithoutAServiceRequestsDoNothing) {
  // A newer loop without a VibrationService takes the place of the fixture's, so the manager finds
  // no service. Enabled() then answers true.
  Engine::Loop bare;
  VibrationManager::Vibrate(Type::BIG);
  EXPECT_TRUE(VibrationManager::Enabled());
  EXPECT_FALSE(IosTapticManager::IsSupport());
}

TEST_F(VibrationTest, TapticStandInAnswersLikeTheAndroidBuild) {
  IosTapticManager::Notification(IosTapticManager::NotificationFeedback::Success);
  IosTapticManager::Impact(IosTapticManager::ImpactFeedback::Heavy);
  IosTapticManager::Selection();
  EXPECT_FALSE(IosTapticManager::IsSupport());
  EXPECT_EQ(Pulses(), 0u);
}

}  // namespace
}  // namespace Toolkit::Vibration
