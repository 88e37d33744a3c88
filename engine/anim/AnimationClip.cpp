/*
 * Passes a clip's fields to a visitor under fixed names, and reports faults in an authored clip.
 * The check parses paths without looking at any scene object; whether they resolve is found out
 * when a controller binds the clip. Every fault is reported under its own member path, so one run
 * can list several.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/anim/PropertyPath.h"
#include "engine/core/AuthoringCheck.h"

namespace Engine {

void ClipEvent::Reflect(FieldVisitor& v) {
  Field(v, "time", time);
  Field(v, "target", target);
  Field(v, "method", method);
  Field(v, "argument", argument);
  Field(v, "bool", boolValue);
  Field(v, "int", intValue);
  Field(v, "float", floatValue);
  Field(v, "string", stringValue);
}

void AnimationClip::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "length", length);
  Field(v, "curves", curves);
  Field(v, "events", events);
}

void AnimationClip::CheckAuthored(AuthoringCheck& check) const {
  // The negated comparison also catches NaN, which fails every ordering test; the second test
  // catches infinity. Playback divides by this length.
  if (!(length > 0) || !std::isfinite(length))
    check.Fail("/length", "must be a positive number of seconds");
  for (std::size_t i = 0; i < curves.size(); ++i)
    if (const Result<PropertyPath> path = PropertyPath::Parse(curves[i].path, true); !path)
      check.Fail("/curves/" + std::to_string(i) + "/path", path.error);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ClipEvent& e = events[i];
    const std::string at = "/events/" + std::to_string(i);
    // Both ends are allowed: with length 2, events at 0 and 2 pass and 2.1 fails.
    if (!(e.time >= 0 && e.time <= length))
      check.Fail(at + "/time", "must lie within the clip, 0 to length");
    if (const Result<PropertyPath> path = PropertyPath::Parse(e.target, false); !path)
      check.Fail(at + "/target", path.error);
    if (e.method.empty()) check.Fail(at + "/method", "names no method");
    if (e.argument == ArgumentMode::Event || e.argument == ArgumentMode::Object)
      check.Fail(at + "/argument",
                 "a clip event passes no argument of its own: None, Bool, Int, Float or String");
  }
}

}  // namespace Engine
