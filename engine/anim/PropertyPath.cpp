/*
 * Splits the text of a curve or event target into object path, component type and property, at the
 * last ':' and the first '.' after it, then refuses what does not suit the kind of target asked
 * for.
 */
#include "engine/anim/PropertyPath.h"

#include <string>

namespace Engine {

Result<PropertyPath> PropertyPath::Parse(std::string_view text, bool withProperty) {
  const auto fail = [&](const char* why) {
    return Result<PropertyPath>::Fail("\"" + std::string(text) + "\"" + why);
  };
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return fail(" has no ':' before the component type");
  PropertyPath p;
  p.objects = text.substr(0, colon);
  std::string_view rest = text.substr(colon + 1);
  const auto dot = rest.find('.');
  // Without a dot, npos makes the type all of the rest.
  p.type = rest.substr(0, dot);
  if (dot != std::string_view::npos) p.property = rest.substr(dot + 1);
  if (p.type.empty()) return fail(" names no component type after ':'");
  if (withProperty && p.property.empty()) return fail(" names no property (\":Type.field\")");
  // Tests the dot, not the property, so that "Arm:Transform." is refused although its property is
  // empty.
  if (!withProperty && dot != std::string_view::npos)
    return fail(" names a property; an event's target is \"objects:Type\"");
  if (!p.objects.empty() && (p.objects.front() == '/' || p.objects.back() == '/' ||
                             p.objects.find("//") != std::string_view::npos))
    return fail(" has an empty object name");
  return p;
}

}  // namespace Engine
