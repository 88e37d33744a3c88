#pragma once
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// A path from a controller's scene object to a component and, for curves, a property of it:
/// "Arm/Hand:Transform.localPosition.x" is the object "Hand" under the child "Arm", its first
/// Transform, and the property "localPosition.x". Views into the parsed text.
struct PropertyPath {
  std::string_view objects;   ///< child names joined by '/'; empty: the controller's own object
  std::string_view type;      ///< component type name, or "SceneObject"
  std::string_view property;  ///< "localPosition.x"; empty for an event's target

  /// Splits `text`; fails when it is not "objects:Type" followed by ".property" when
  /// `withProperty`, or by nothing when not.
  static Result<PropertyPath> Parse(std::string_view text, bool withProperty);
};

}  // namespace Engine
