/*
 * Forwards each feedback request to the taptic plug-in of the current vibration service, and does
 * nothing when there is no service.
 */
#include "toolkit/vibration/IosTapticManager.h"

#include "toolkit/vibration/VibrationManager.h"

namespace Toolkit::Vibration {

void IosTapticManager::Notification(NotificationFeedback feedback) {
  // The plug-in receives the enumerator's number, so the values in the header must match what it
  // expects.
  if (VibrationService* s = VibrationManager::Service())
    s->taptic().Notification(static_cast<int32_t>(feedback));
}

void IosTapticManager::Impact(ImpactFeedback feedback) {
  if (VibrationService* s = VibrationManager::Service())
    s->taptic().Impact(static_cast<int32_t>(feedback));
}

void IosTapticManager::Selection() {
  if (VibrationService* s = VibrationManager::Service()) s->taptic().Selection();
}

bool IosTapticManager::IsSupport() {
  VibrationService* s = VibrationManager::Service();
  return s && s->taptic().IsSupport();
}

}  // namespace Toolkit::Vibration
