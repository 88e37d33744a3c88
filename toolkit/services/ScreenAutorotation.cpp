/*
 * Reads the system's auto-rotate setting through a chain of Java calls and copies it to the game's
 * four orientation permissions. Each step of the chain needs the object returned by an earlier
 * one, and the first failure ends it with an error saying which step failed. ReadDevice turns that
 * error into a log entry and an empty optional, which lets the callers choose between a default
 * and doing nothing. Regaining focus starts the whole path again, as no reading is kept.
 */
#include "toolkit/services/ScreenAutorotation.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/DesktopAndroidDevice.h"
#include "engine/platform/Device.h"

namespace Toolkit {
namespace {

constexpr const char* kSettingName = "accelerometer_rotation";
constexpr const char* kSettingsClass = "android.provider.Settings$System";

// Releases every handle it was given when it goes out of scope.
class Handles {
 public:
  // The bridge is held by reference and used again in the destructor, so it must outlive this
  // object.
  explicit Handles(Engine::AndroidBridge& bridge) : bridge_(bridge) {}
  ~Handles() {
    for (Engine::JavaObject o : taken_) bridge_.Release(o);
  }
  // A copy would release the same handles a second time.
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  // The object a call returned, kept for release; `what` names it when the call gave null.
  Engine::Result<Engine::JavaObject> Take(const Engine::Result<Engine::JavaValue>& result,
                                          std::string_view what) {
    using Taken = Engine::Result<Engine::JavaObject>;
    if (!result) return Taken::Fail(result);
    const std::optional<Engine::JavaObject> o = Engine::JavaAs<Engine::JavaObject>(result);
    // Two cases fail here: the value is not an object at all, or it is a null object. Neither is
    // recorded, so the destructor only sees non-null handles.
    if (!o || !*o) return Taken::Fail(std::string(what) + " is null");
    taken_.push_back(*o);
    return *o;
  }

 private:
  Engine::AndroidBridge& bridge_;
  std::vector<Engine::JavaObject> taken_;
};

}  // namespace

Engine::Result<int32_t> ScreenAutorotation::ReadAutoRotationSetting() {
  using Read = Engine::Result<int32_t>;
  Engine::AndroidBridge* bridge = Engine::AndroidPlatform::Current();
  if (!bridge) return Read::Fail("this run has no Android bridge");
  // Declared before the first handle is taken, so each early return below releases what was
  // collected so far.
  Handles handles(*bridge);
  const auto host = handles.Take(bridge->FindClass(Engine::DesktopAndroidDevice::kActivityClass),
                                 "the host class");
  if (!host) return Read::Fail(host);
  const auto activity =
      handles.Take(bridge->GetStaticField(host.value, "currentActivity"), "currentActivity");
  if (!activity) return Read::Fail(activity);
  const auto resolver =
      handles.Take(bridge->Call(activity.value, "getContentResolver", {}), "the content resolver");
  if (!resolver) return Read::Fail(resolver);
  const auto settings = handles.Take(bridge->FindClass(kSettingsClass), "Settings.System");
  if (!settings) return Read::Fail(settings);
  // The arguments follow Android's getInt(resolver, name), the form without a default value.
  const Engine::JavaValue args[] = {resolver.value, std::string(kSettingName)};
  const Engine::Result<Engine::JavaValue> value =
      bridge->CallStatic(settings.value, "getInt", args);
  if (!value) return Read::Fail(value);
  const std::optional<int32_t> on = Engine::JavaAs<int32_t>(value);
  if (!on) return Read::Fail("getInt returned no int");
  // The number is copied out before the handles are released on return.
  return *on;
}

std::optional<bool> ScreenAutorotation::ReadDevice() {
  const Engine::Result<int32_t> reading = ReadAutoRotationSetting();
  if (!reading) {
    Engine::Log::Error(
        "ScreenAutorotation: the device's auto-rotation setting could not be read: " +
            reading.error,
        &sceneObject());
    return std::nullopt;
  }
  // Only 1 counts as on; a reading of 0 or 2 gives false.
  return reading.value == 1;
}

// An unreadable setting looks the same as off here, so ToggleAutoRotation calls ReadDevice
// directly to keep the two apart.
bool ScreenAutorotation::DeviceAutoRotationIsOn() { return ReadDevice().value_or(false); }

void ScreenAutorotation::ToggleAutoRotation() {
  // Despite the name, nothing is flipped: repeated calls with the same device setting give the
  // same result.
  const std::optional<bool> on = ReadDevice();
  if (!on) return;
  Engine::OrientationSettings settings;
  settings.autorotateToPortrait = *on;
  settings.autorotateToPortraitUpsideDown = *on;
  settings.autorotateToLandscapeLeft = *on;
  settings.autorotateToLandscapeRight = *on;
  // The mode is automatic even when all four permissions are false.
  settings.orientation = Engine::ScreenOrientation::AutoRotation;
  Engine::Device::SetOrientationSettings(settings);
}

void ScreenAutorotation::OnApplicationFocus(bool focused) {
  // The player may have changed the setting while the game was in the background, so it is read
  // again on return. Losing focus changes nothing.
  if (focused) ToggleAutoRotation();
}

void ScreenAutorotation::DeclareMethods(Engine::MethodList& m) {
  m.Add("ToggleAutoRotation", &ScreenAutorotation::ToggleAutoRotation);
}

}  // namespace Toolkit
