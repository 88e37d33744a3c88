#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/DataAsset.h"
#include "engine/core/PersistentCall.h"

namespace Engine {

/// One animated property: a curve over the clip's time, written to the property a path names,
/// relative to the scene object of the controller that plays the clip:
///   "Arm/Hand:Transform.localPosition.x"   a child's child, a component, a field, a component
///   ":CanvasGroup.alpha"                    the controller's own object
///   ":SceneObject.active"                   the object's active flag (on when the curve >= 0.5)
struct ClipCurve {
  std::string path;
  AnimationCurve curve;

  void Reflect(FieldVisitor& v) {
    Field(v, "path", path);
    Field(v, "curve", curve);
  }
};

/// At `time` in the clip, call `method` on the component `target` names ("Panel:UIMenuBase", or
/// ":UIMenuBase" on the controller's own object), with an authored constant as an event list's
/// listener would pass it (`argument` None by default).
struct ClipEvent {
  float time = 0;
  std::string target;
  std::string method;
  ArgumentMode argument = ArgumentMode::None;
  bool boolValue = false;
  int64_t intValue = 0;
  double floatValue = 0;
  std::string stringValue;

  void Reflect(FieldVisitor& v);
};

/// Authored animation: curves bound to properties by path and events at times, over `length`
/// seconds. Which states loop, and how fast, is the state machine's business.
class AnimationClip final : public DataAsset {
  AIRTURN_OBJECT(AnimationClip, DataAsset)

 public:
  float length = 1;  ///< seconds, > 0
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;  ///< any order; events at the same time fire in this order

  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;
};

}  // namespace Engine
