#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Toolkit::Vibration {

/// The vibrator service through the Android bridge: one-shots and waveforms as `VibrationEffect`s
/// from API level 26, the older `vibrate` calls before it. Look-ups are made lazily and kept as
/// long as this object. A failure of the bridge (no activity, no vibrator service, a refused
/// argument) is contained: the call does nothing, the first failure is logged as a warning, and
/// the game goes on.
class AndroidVibrationManager {
 public:
  /// The host activity class whose static `currentActivity` gives the vibrator service.
  explicit AndroidVibrationManager(Engine::AndroidBridge& bridge, std::string_view activityClass);
  ~AndroidVibrationManager();
  AndroidVibrationManager(const AndroidVibrationManager&) = delete;
  AndroidVibrationManager& operator=(const AndroidVibrationManager&) = delete;

  /// The `android.os.VibrationEffect` class, looked up once; null below API level 26.
  Engine::JavaObject GetVibrationEffectClass();
  /// `VibrationEffect.DEFAULT_AMPLITUDE`, read once; none when it cannot be read.
  std::optional<int32_t> GetDefaultAmplitude();
  /// `Build.VERSION.SDK_INT`, read once; a failed read is returned (and read again next time).
  Engine::Result<Engine::JavaValue> getSDKInt();

  void CreateOneShot(int64_t ms);
  void CreateOneShot(int64_t ms, int32_t amplitude);
  void CreateWaveform(std::span<const int64_t> timings, int32_t repeat);
  void CreateWaveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes,
                      int32_t repeat);
  /// Calls the static `function` of `VibrationEffect`, then vibrates with the effect it made.
  void CreateVibrationEffect(std::string_view function, std::span<const Engine::JavaValue> args);
  void OldVibrate(int64_t ms);
  void OldVibrate(std::span<const int64_t> pattern, int32_t repeat);
  /// Asked once; false when the service cannot answer.
  bool HasVibrator();
  /// False below API level 26; asked once.
  bool HasAmplituideControl();
  void Cancel();
  static bool IsSupport() { return true; }

  /// Whether any bridge failure has been contained so far.
  bool hadFailure() const { return failed_; }

 private:
  /// The vibrator service, found on first use (and again after a failed look-up).
  Engine::JavaObject Vibrator();
  /// True below API level 26; an unreadable level counts as below (the older calls exist on all).
  bool Below26();
  /// Vibrator method call with the failure contained.
  void CallVibrator(std::string_view method, std::span<const Engine::JavaValue> args);
  std::optional<bool> AskVibrator(std::string_view method);
  void Contain(const Engine::Result<Engine::JavaValue>& result, std::string_view what);

  Engine::AndroidBridge& bridge_;
  std::string_view activityClass_;
  Engine::JavaObject activityClassRef_;
  Engine::JavaObject activity_;
  Engine::JavaObject vibrator_;
  Engine::JavaObject vibrationEffectClass_;
  bool vibratorLookedUp_ = false;
  bool effectClassLookedUp_ = false;
  std::optional<int32_t> defaultAmplitude_;
  std::optional<bool> hasVibrator_;
  std::optional<bool> hasAmplitudeControl_;
  std::optional<int32_t> sdkInt_;
  bool failed_ = false;
};

}  // namespace Toolkit::Vibration
