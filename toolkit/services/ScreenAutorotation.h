#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Status.h"

namespace Toolkit {

/// Makes the game's screen rotation follow the device's own auto-rotate setting: when the player
/// has locked rotation in the system settings, the game does not rotate either. Applied each
/// time the application gains focus. The setting is read through the run's Android bridge; when
/// that fails the error is logged and the screen's settings stay as they were.
class ScreenAutorotation final : public Engine::Behaviour {
  AIRTURN_OBJECT(ScreenAutorotation, Engine::Behaviour)

 public:
  /// Whether the device lets the screen rotate ("accelerometer_rotation" is 1); false when the
  /// setting cannot be read (logged).
  bool DeviceAutoRotationIsOn();
  /// Permits all four orientations when the device setting is on, none when it is off, in
  /// automatic mode; a setting that cannot be read changes nothing.
  void ToggleAutoRotation();

  void OnApplicationFocus(bool focused) override;
  static void DeclareMethods(Engine::MethodList& m);

  /// The setting's value, or why it could not be read. The three bridge calls: the host
  /// activity, its content resolver, `Settings.System.getInt`. Every handle taken is released,
  /// whatever happens.
  static Engine::Result<int32_t> ReadAutoRotationSetting();

 private:
  std::optional<bool> ReadDevice();
};

}  // namespace Toolkit
