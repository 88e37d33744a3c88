#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Engine {

/// The Android bridge on the desktop: a modelled device that answers the calls the game makes —
/// the build's API level, the host activity and its vibrator service, `VibrationEffect` (only
/// from API level 26, as on a device), the system settings table read through the activity's
/// content resolver — and records what reaches the vibrator. It can lack the activity or the
/// vibrator, and it refuses calls it does not know, as a device would throw.
class DesktopAndroidDevice final : public AndroidBridge {
 public:
  /// The host activity class the stand-in knows.
  static constexpr const char* kActivityClass = "org.airturn.player.GameActivity";

  /// One call that reached the vibrator.
  struct VibratorCall {
    std::string method;  ///< "createOneShot", "createWaveform", "vibrate(long)",
                         ///< "vibrate(long[],int)" or "cancel"
    int64_t ms = 0;
    int32_t amplitude = 0;
    std::vector<int64_t> timings;
    std::vector<int32_t> amplitudes;
    int32_t repeat = -1;
  };

  DesktopAndroidDevice();

  int32_t apiLevel = 30;
  bool hasActivity = true;
  bool hasVibrator = true;
  bool hasAmplitudeControl = true;
  /// DEFAULT_AMPLITUDE of VibrationEffect.
  int32_t defaultAmplitude = -1;
  /// The integer system settings (`Settings.System`), by name; reading a missing one throws
  /// `SettingNotFoundException`, as on a device. "accelerometer_rotation" is 1 while the player
  /// lets the screen rotate.
  std::map<std::string, int32_t, std::less<>> systemSettings{{"accelerometer_rotation", 1}};

  const std::vector<VibratorCall>& vibratorCalls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  /// Handles handed out and not released yet.
  std::size_t liveHandles() const { return objects_.size(); }

  Result<JavaValue> FindClass(std::string_view name) override;
  Result<JavaValue> GetStaticField(JavaObject cls, std::string_view field) override;
  Result<JavaValue> CallStatic(JavaObject cls, std::string_view method,
                               std::span<const JavaValue> args) override;
  Result<JavaValue> Call(JavaObject object, std::string_view method,
                         std::span<const JavaValue> args) override;
  void Release(JavaObject object) override;

 private:
  enum class Kind {
    VersionClass,
    EffectClass,
    ActivityClass,
    Activity,
    Vibrator,
    Effect,
    SettingsClass,
    ContentResolver
  };
  struct Entry {
    Kind kind;
    VibratorCall effect;  // for Kind::Effect: what vibrating with it does
  };

  JavaObject Make(Kind kind);
  JavaObject Make(Kind kind, VibratorCall effect);
  void Record(std::string method, int64_t ms = 0, std::vector<int64_t> timings = {},
              int32_t repeat = -1);
  const Entry* Find(JavaObject object) const;
  Result<JavaValue> CallVibrator(std::string_view method, std::span<const JavaValue> args);
  Result<JavaValue> CreateEffect(std::string_view method, std::span<const JavaValue> args);
  Result<JavaValue> GetSetting(std::span<const JavaValue> args);

  std::map<uint32_t, Entry> objects_;
  // Released entries, kept for the next handles: a pulse a frame asks nothing of the heap.
  std::vector<std::map<uint32_t, Entry>::node_type> spare_;
  uint32_t nextHandle_ = 1;
  std::vector<VibratorCall> calls_;
};

}  // namespace Engine
