#pragma once
#include <cstdint>

namespace Toolkit::Vibration {

/// The iOS taptic engine, through the current loop's plug-in (`VibrationService::taptic`). This
/// build carries the Android paths: its plug-in does nothing and reports no support.
class IosTapticManager {
 public:
  enum class NotificationFeedback : int32_t { Success = 0, Warning = 1, Error = 2 };
  enum class ImpactFeedback : int32_t { Light = 0, Medium = 1, Heavy = 2 };

  IosTapticManager() = delete;

  static void Notification(NotificationFeedback feedback);
  static void Impact(ImpactFeedback feedback);
  static void Selection();
  /// False without a service or when the plug-in reports no taptic engine.
  static bool IsSupport();
};

}  // namespace Toolkit::Vibration
