/*
 * Reads the device's rotation setting through a chain of Java calls and copies it into the
 * screen's orientation settings. Regaining focus triggers ToggleAutoRotation, which asks
 * ReadDevice, which in turn logs any failure reported by ReadAutoRotationSetting. Each link of the
 * chain needs the object from the one before, so the first failure ends the reading and its
 * message is the one passed up. Despite its name, ToggleAutoRotation flips nothing: repeating it
 * with the same device setting gives the same result.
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
  explicit Handles(Engine::AndroidBridge& bridge) : bridge_(bridge) {}
  ~Handles() {
    for (Engine::JavaObject o : taken_) bridge_.Release(o);
  }
  // A copy would release the same handles a second time.
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  // The object a call returned, kept for release; null (with `error` set) when it failed.
  Engine::JavaObject Take(const Engine::JavaResult& result, std::string_view what,
                          std::string& error) {
    const std::optional<Engine::JavaObject> o = result.As<Engine::JavaObject>();
    if (o && *o) {
      taken_.push_back(*o);
      return *o;
    }
    // Keeps the first message if one is already set. A call that succeeded but gave a null object
    // is described by `what`; a failed call passes on the bridge's own error.
    if (error.empty()) error = result ? std::string(what) + " is null" : result.error;
    return {};
  }

 private:
  Engine::AndroidBridge& bridge_;
  std::vector<Engine::JavaObject> taken_;
};

}  // namespace

ScreenAutorotation::Reading ScreenAutorotation::ReadAutoRotationSetting() {
  Reading out;
  Engine::AndroidBridge* bridge = Engine::AndroidPlatform::Current();
  if (!bridge) {
    out.error = "this run has no Android bridge";
    return out;
  }
  // Declared before any handle is taken, so each early return below still releases those gathered
  // so far.
  Handles handles(*bridge);
  const Engine::JavaObject host = handles.Take(
      bridge->FindClass(Engine::DesktopAndroidDevice::kActivityClass), "the host class", out.error);
  if (!host) return out;
  const Engine::JavaObject activity =
      handles.Take(bridge->GetStaticField(host, "currentActivity"), "currentActivity", out.error);
  if (!activity) return out;
  const Engine::JavaObject resolver = handles.Take(bridge->Call(activity, "getContentResolver", {}),
                                                   "the content resolver", out.error);
  if (!resolver) return out;
  const Engine::JavaObject settings =
      handles.Take(bridge->FindClass(kSettingsClass), "Settings.System", out.error);
  if (!settings) return out;
  // This form of getInt takes no default value, so Android reports a missing setting as an
  // exception instead of returning a substitute number.
  const Engine::JavaValue args[] = {resolver, std::string(kSettingName)};
  const Engine::JavaResult value = bridge->CallStatic(settings, "getInt", args);
  out.value = value.As<int32_t>();
  // Separates a call that succeeded with a result of another type from a call that failed.
  if (!out.value) out.error = value ? "getInt returned no int" : value.error;
  return out;
}

std::optional<bool> ScreenAutorotation::ReadDevice() {
  const Reading reading = ReadAutoRotationSetting();
  if (!reading.value) {
    Engine::Log::Error(
        "ScreenAutorotation: the device's auto-rotation setting could not be read: " +
            reading.error,
        &sceneObject());
    return std::nullopt;
  }
  return *reading.value == 1;
}

// A failed reading counts as off here, whereas ToggleAutoRotation keeps the two apart and leaves
// the screen alone.
bool ScreenAutorotation::DeviceAutoRotationIsOn() { return ReadDevice().value_or(false); }

void ScreenAutorotation::ToggleAutoRotation() {
  const std::optional<bool> on = ReadDevice();
  if (!on) return;
  Engine::OrientationSettings settings;
  settings.autorotateToPortrait = *on;
  settings.autorotateToPortraitUpsideDown = *on;
  settings.autorotateToLandscapeLeft = *on;
  settings.autorotateToLandscapeRight = *on;
  settings.orientation = Engine::ScreenOrientation::AutoRotation;
  Engine::Device::SetOrientationSettings(settings);
}

void ScreenAutorotation::OnApplicationFocus(bool focused) {
  // The player may change the system setting while the game is out of focus, so it is read again
  // on return; losing focus needs no action.
  if (focused) ToggleAutoRotation();
}

void ScreenAutorotation::DeclareMethods(Engine::MethodList& m) {
  m.Add("ToggleAutoRotation", &ScreenAutorotation::ToggleAutoRotation);
}

}  // namespace Toolkit
