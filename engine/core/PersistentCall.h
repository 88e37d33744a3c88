#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Status.h"
#include "engine/reflect/Enum.h"

namespace Engine {

/// What an authored listener passes to its method: the event's own arguments, or a constant.
enum class ArgumentMode { Event, None, Bool, Int, Float, String, Object };
AIRTURN_ENUM(ArgumentMode, Event, None, Bool, Int, Float, String, Object)

/// An authored listener of an event list: a target object, the name of one of its declared
/// methods, and what to pass. Written in asset files as
///   {"target": "#musicToggle:UISettings", "method": "ToggleAudio"}
///   {"target": "#menu:UIMenu", "method": "Show", "argument": "Bool", "bool": true}
struct PersistentCall {
  Ref<Object> target;
  std::string method;
  ArgumentMode argument = ArgumentMode::Event;
  bool boolValue = false;
  int64_t intValue = 0;
  double floatValue = 0;
  std::string stringValue;
  Ref<Object> objectValue;

  void Reflect(FieldVisitor& v);

  /// The method this call reaches on its target, checked against the arguments the event passes;
  /// fails when the target is gone, lacks it, or it takes other parameters.
  Result<const Method*> Resolve(std::span<const ValueKind> eventArgs) const;
  /// Calls the method on the target (when alive), with `eventArgs` or the authored constant.
  void Invoke(std::span<const Value> eventArgs) const;

 private:
  Value Constant() const;
};

}  // namespace Engine
