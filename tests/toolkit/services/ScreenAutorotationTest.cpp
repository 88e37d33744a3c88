// The screen's rotation following the device's auto-rotate setting, read through the modelled
// Android device, and what a failed read leaves alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/DesktopAndroidDevice.h"
#include "engine/platform/Device.h"
#include "toolkit/services/ScreenAutorotation.h"

namespace Airturn::Test {
namespace {

using Engine::Device;
using Engine::OrientationSettings;
using Engine::ScreenOrientation;

// One component on a loop, with the modelled Android device behind it or, without the bridge, no
// Android platform at all. In that case device stays null and must be tested before use.
struct RotationRig {
  Engine::Loop loop;
  Engine::LogCapture log;
  Engine::DesktopAndroidDevice* device = nullptr;
  Toolkit::ScreenAutorotation* rotation = nullptr;

  explicit RotationRig(bool withBridge = true) {
    if (withBridge) {
      auto d = std::make_unique<Engine::DesktopAndroidDevice>();
      // The raw pointer is taken before ownership moves into the platform. It stays valid for as
      // long as the loop keeps that system.
      device = d.get();
      loop.AddSystem(std::make_unique<Engine::AndroidPlatform>(std::move(d)));
    }
    rotation = &Engine::SceneObject::Create("Rotation").AddComponent<Toolkit::ScreenAutorotation>();
    loop.RunFrame();
  }
  void SetDevice(int32_t value) { device->systemSettings["accelerometer_rotation"] = value; }
};

// The four flags carry the permission, while the orientation stays AutoRotation either way.
// Forbidding rotation therefore clears the flags and does not pick a fixed orientation.
OrientationSettings AutoAll(bool permitted) {
  return {permitted, permitted, permitted, permitted, ScreenOrientation::AutoRotation};
}

TEST(ScreenAutorotation, RegainingFocusFollowsTheDeviceSettingAsItIsNow) {
  RotationRig rig;
  rig.SetDevice(0);
  rig.loop.SendApplicationFocus(true);
  EXPECT_EQ(Device::orientationSettings(), AutoAll(false));
  rig.SetDevice(1);  // the player allows rotation in the system settings, then comes back
  rig.loop.SendApplicationFocus(false);
  EXPECT_EQ(Device::orientationSettings(), AutoAll(false));  // losing focus does nothing
  rig.loop.SendApplicationFocus(true);
  EXPECT_EQ(Device::orientationSettings(), AutoAll(true));
  rig.SetDevice(2);  // only 1 means on
  EXPECT_FALSE(rig.rotation->DeviceAutoRotationIsOn());
  // Each read goes through handles on the device. A count of zero after several reads shows that
  // none of them leaks.
  EXPECT_EQ(rig.device->liveHandles(), 0u);
  EXPECT_EQ(rig.log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ScreenAutorotation, AFailedReadIsAnErrorAndLeavesTheScreenAsItWas) {
  enum class Fault { MissingSetting, NoActivity, NoBridge };
  // The three ways a read can fail: the setting's key is absent, the device has no activity to
  // ask, or there is no Android platform to go through.
  for (const Fault fault : {Fault::MissingSetting, Fault::NoActivity, Fault::NoBridge}) {
    RotationRig rig(fault != Fault::NoBridge);
    if (fault == Fault::MissingSetting) rig.device->systemSettings.clear();
    if (fault == Fault::NoActivity) rig.device->hasActivity = false;
    // The settings are global and may hold anything at this point, so the test compares with a
    // snapshot rather than with fixed values.
    const OrientationSettings before = Device::orientationSettings();
    rig.loop.SendApplicationFocus(true);
    EXPECT_EQ(Device::orientationSettings(), before);
    // Counted before the direct query below, which therefore cannot be the source of the one
    // entry.
    EXPECT_EQ(rig.log.CountContaining("auto-rotation setting could not be read"), 1u);
    EXPECT_FALSE(rig.rotation->DeviceAutoRotationIsOn());
    if (rig.device) {
      EXPECT_EQ(rig.device->liveHandles(), 0u);  // the handles are released
    }
  }
}

TEST(ScreenAutorotation, NewSettingsReachTheWindowsApplier) {
  RotationRig rig;
  // Static storage lets a lambda without captures write here, and it stays valid however long the
  // applier remains set.
  static OrientationSettings applied;
  Device::SetOrientationApplier([](const OrientationSettings& s) { applied = s; });
  rig.SetDevice(0);
  // With the device setting at 0, the call passes on settings with all four rotations forbidden.
  // The applier receives them directly, without a focus event or another frame.
  rig.rotation->ToggleAutoRotation();
  EXPECT_EQ(applied, AutoAll(false));
}

}  // namespace
}  // namespace Airturn::Test
