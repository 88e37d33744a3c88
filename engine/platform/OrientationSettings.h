#pragma once
#include <cstdint>

#include "engine/reflect/Enum.h"

namespace Engine {

/// A screen orientation, or the mode in which the screen follows the device among the permitted
/// ones.
enum class ScreenOrientation : int32_t {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};
AIRTURN_ENUM(ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight,
             AutoRotation)

/// The screen's rotation settings: where automatic rotation may turn the screen, and the
/// requested orientation. In automatic mode with no orientation permitted, the screen stays
/// where it is.
struct OrientationSettings {
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  ScreenOrientation orientation = ScreenOrientation::Portrait;

  bool operator==(const OrientationSettings&) const = default;
};

}  // namespace Engine
