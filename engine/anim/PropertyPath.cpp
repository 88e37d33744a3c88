/*
 * Splits a path at its last ':' and at the first '.' after that, then refuses parts that are
 * missing or not wanted.
 */
#include "engine/anim/PropertyPath.h"

namespace Engine {

std::optional<PropertyPath> PropertyPath::Parse(std::string_view text, bool withProperty,
                                                std::string& error) {
  const auto quoted = "\"" + std::string(text) + "\"";
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    error = quoted + " has no ':' before the component type";
    return std::nullopt;
  }
  PropertyPath p;
  p.objects = text.substr(0, colon);
  std::string_view rest = text.substr(colon + 1);
  const auto dot = rest.find('.');
  // Without a dot this takes all of `rest`. In "Transform.localPosition.x" the first dot ends the
  // type, leaving "localPosition.x" as the property.
  p.type = rest.substr(0, dot);
  if (dot != std::string_view::npos) p.property = rest.substr(dot + 1);
  if (p.type.empty()) {
    error = quoted + " names no component type after ':'";
    return std::nullopt;
  }
  if (withProperty && p.property.empty()) {
    error = quoted + " names no property (\":Type.field\")";
    return std::nullopt;
  }
  // Tests the dot, not the property, so that "Arm:Type." is refused too.
  if (!withProperty && dot != std::string_view::npos) {
    error = quoted + " names a property; an event's target is \"objects:Type\"";
    return std::nullopt;
  }
  // No objects at all is fine, but "/A", "A/" and "A//B" each hold an empty name.
  if (!p.objects.empty() && (p.objects.front() == '/' || p.objects.back() == '/' ||
                             p.objects.find("//") != std::string_view::npos)) {
    error = quoted + " has an empty object name";
    return std::nullopt;
  }
  return p;
}

}  // namespace Engine
