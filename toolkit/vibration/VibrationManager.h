#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/IosTapticPlugin.h"
#include "toolkit/vibration/AndroidVibrationManager.h"

namespace Toolkit::Vibration {

class VibrationService;

/// The one entry point for haptic pulses. It honours the player's switch, drops a request that
/// comes within `MinDelay` of an equal or stronger one, and sends the rest to the Android
/// vibrator as a one-shot of the type's length and amplitude. The state lives in the current
/// loop's `VibrationService`; without one, requests do nothing.
class VibrationManager {
 public:
  /// In strength order: the rate limit compares them.
  enum class VibrationType : int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

  VibrationManager() = delete;

  static void Vibrate(VibrationType type);
  /// The player's haptics switch (true without a service).
  static bool Enabled();
  static void SetEnabled(bool enabled);
  /// The current loop's service, or null.
  static VibrationService* Service();
  /// "SMALL", "MEDIUM" or "BIG".
  static const char* Name(VibrationType type);
};

/// The haptics state of a run and the platform bridges it talks to (the desktop stand-ins unless
/// others are given). A loop system so that every loop starts with the first request accepted.
class VibrationService final : public Engine::LoopSystem {
 public:
  using VibrationType = VibrationManager::VibrationType;

  explicit VibrationService(std::unique_ptr<Engine::AndroidBridge> android = nullptr,
                            std::unique_ptr<Engine::IosTapticPlugin> taptic = nullptr);
  ~VibrationService() override;

  bool Enabled = true;
  float MinDelay = 0.1f;  ///< seconds of game time
  int64_t AndroidSmallLen = 25;
  int32_t AndroidSmallAmplitude = 64;
  int64_t AndroidMediumLen = 100;
  int32_t AndroidMediumAmplitude = 128;
  int64_t AndroidBigLen = 300;
  int32_t AndroidBigAmplitude = -1;  ///< Android's "device default"
  bool LogEnabled = true;
  float lastVibrationFrameTime = -1;
  VibrationType lastVibrationType = VibrationType::SMALL;

  /// `VibrationManager::Vibrate` at the current game time.
  void Vibrate(VibrationType type);

  Engine::AndroidBridge& androidBridge() { return *androidBridge_; }
  AndroidVibrationManager& android() { return *android_; }
  Engine::IosTapticPlugin& taptic() { return *taptic_; }

 private:
  std::unique_ptr<Engine::AndroidBridge> androidBridge_;
  std::unique_ptr<AndroidVibrationManager> android_;
  std::unique_ptr<Engine::IosTapticPlugin> taptic_;
};

}  // namespace Toolkit::Vibration
