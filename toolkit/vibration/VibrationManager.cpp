/*
 * Offers vibration as static calls that forward to the service of the current loop, and decides
 * there whether a request is played. VibrationService::Vibrate drops requests while disabled or
 * too soon after the last played one, then maps the type to a length and amplitude for the Android
 * manager. The service owns the bridge, that manager and the taptic plug-in.
 */
#include "toolkit/vibration/VibrationManager.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAndroidDevice.h"

namespace Toolkit::Vibration {

// Looked up on each call and not cached, so the result follows the current loop; null without a
// loop or a registered service.
VibrationService* VibrationManager::Service() {
  Engine::Loop* loop = Engine::Loop::Current();
  return loop ? loop->FindSystem<VibrationService>() : nullptr;
}

void VibrationManager::Vibrate(VibrationType type) {
  if (VibrationService* s = Service()) s->Vibrate(type);
}

bool VibrationManager::Enabled() {
  const VibrationService* s = Service();
  // Without a service this reports true, although Vibrate then does nothing.
  return !s || s->Enabled;
}

void VibrationManager::SetEnabled(bool enabled) {
  if (VibrationService* s = Service()) s->Enabled = enabled;
}

const char* VibrationManager::Name(VibrationType type) {
  switch (type) {
    case VibrationType::SMALL: return "SMALL";
    case VibrationType::MEDIUM: return "MEDIUM";
    case VibrationType::BIG: return "BIG";
  }
  return "?";
}

// Null arguments are replaced by the desktop device and the absent plug-in. The manager is built
// from *androidBridge_, so that member must be declared before android_.
VibrationService::VibrationService(std::unique_ptr<Engine::AndroidBridge> android,
                                   std::unique_ptr<Engine::IosTapticPlugin> taptic)
    : androidBridge_(android ? std::move(android)
                             : std::make_unique<Engine::DesktopAndroidDevice>()),
      android_(std::make_unique<AndroidVibrationManager>(
          *androidBridge_, Engine::DesktopAndroidDevice::kActivityClass)),
      taptic_(taptic ? std::move(taptic) : std::make_unique<Engine::AbsentTapticPlugin>()) {}

// The manager releases its handles through the bridge, so it goes first.
VibrationService::~VibrationService() { android_.reset(); }

void VibrationService::Vibrate(VibrationType type) {
  if (!Enabled) {
    if (LogEnabled) Engine::Log::Info("Vibration disabled");
    return;
  }
  const float now = static_cast<float>(Engine::Time::time());
  const float elapsed = now - lastVibrationFrameTime;
  // Within MinDelay only a higher type gets through. If MinDelay were 0.2, a MEDIUM 0.05 after
  // another MEDIUM would be dropped.
  if (elapsed < MinDelay && lastVibrationType >= type) {
    if (LogEnabled) {
      char delay[32];
      std::snprintf(delay, sizeof delay, "%g", elapsed);
      Engine::Log::Info(std::string("Vibration ignored (lower or equal type ") +
                        VibrationManager::Name(type) + " / " +
                        VibrationManager::Name(lastVibrationType) + " and delay not done " + delay +
                        ") ");
    }
    return;
  }
  // Recorded only for requests that pass, so dropped ones do not extend the delay.
  lastVibrationFrameTime = now;
  lastVibrationType = type;
  switch (type) {
    case VibrationType::BIG: android_->CreateOneShot(AndroidBigLen, AndroidBigAmplitude); break;
    case VibrationType::MEDIUM:
      android_->CreateOneShot(AndroidMediumLen, AndroidMediumAmplitude);
      break;
    case VibrationType::SMALL:
      android_->CreateOneShot(AndroidSmallLen, AndroidSmallAmplitude);
      break;
  }
  if (LogEnabled) Engine::Log::Info(std::string("Vibrate ") + VibrationManager::Name(type));
}

}  // namespace Toolkit::Vibration
