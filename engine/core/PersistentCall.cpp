/*
 * Turns an authored listener into a method call at run time. Invoke gathers the kinds of the
 * event's values, has Resolve find the method by name on the target's type and match its
 * parameters, then calls it with either those values or the one authored constant. Resolve calls
 * nothing itself, so a listener can be checked without running it.
 */
#include "engine/core/PersistentCall.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace Engine {

// The strings are the keys used in asset files, so changing one breaks files already written; the
// members can be renamed freely.
void PersistentCall::Reflect(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "method", method);
  Field(v, "argument", argument);
  Field(v, "bool", boolValue);
  Field(v, "int", intValue);
  Field(v, "float", floatValue);
  Field(v, "string", stringValue);
  Field(v, "object", objectValue);
}

Value PersistentCall::Constant() const {
  switch (argument) {
    case ArgumentMode::Bool: return boolValue;
    case ArgumentMode::Int: return intValue;
    case ArgumentMode::Float: return floatValue;
    case ArgumentMode::String: return stringValue;
    case ArgumentMode::Object: return static_cast<HandleBase>(objectValue);
    case ArgumentMode::Event:
    case ArgumentMode::None: break;
  }
  return {};
}

Result<const Method*> PersistentCall::Resolve(std::span<const ValueKind> eventArgs) const {
  using Found = Result<const Method*>;
  const Object* t = target.Get();
  if (!t) return Found::Fail("the target of method \"" + method + "\" is missing");
  // Looked up every time: the fields are public and may be edited after a first resolve, and a
  // stale method would be called with arguments it does not take.
  const TypeInfo& type = t->GetType();
  const Method* m = type.FindMethod(method);
  if (!m) return Found::Fail(std::string(type.name) + " has no method \"" + method + "\"");
  // A constant replaces the event's arguments entirely: in Int mode, an event passing two values
  // still needs a method with exactly one parameter that accepts an integer.
  const ValueKind constant = KindOf(Constant());
  std::span<const ValueKind> given = eventArgs;
  if (argument != ArgumentMode::Event)
    given = constant == ValueKind::None ? std::span<const ValueKind>{}
                                        : std::span<const ValueKind>(&constant, 1);
  bool ok = m->params.size() == given.size();
  // Testing `ok` first keeps a count mismatch from indexing past the end of `params`.
  for (std::size_t i = 0; ok && i < given.size(); ++i) ok = Accepts(m->params[i], given[i]);
  if (!ok) {
    return Found::Fail(std::string(type.name) + "." + method + " takes " +
                       std::to_string(m->params.size()) +
                       " parameter(s) that do not match what this listener passes");
  }
  return m;
}

void PersistentCall::Invoke(std::span<const Value> eventArgs) const {
  // A dead target ends the call without a log line, whereas a failed lookup or mismatch is logged
  // below.
  Object* t = target.Get();
  if (!t) return;
  // An event passes at most three arguments.
  std::array<ValueKind, 3> kinds{};
  const std::size_t n = std::min(eventArgs.size(), kinds.size());
  for (std::size_t i = 0; i < n; ++i) kinds[i] = KindOf(eventArgs[i]);
  const Result<const Method*> found = Resolve(std::span<const ValueKind>(kinds.data(), n));
  if (!found) {
    Log::Error(found.error, t);
    return;
  }
  const Method* m = found.value;
  if (argument == ArgumentMode::Event) {
    m->invoke(*t, eventArgs);
  } else {
    const Value c = Constant();
    m->invoke(*t, argument == ArgumentMode::None ? std::span<const Value>{}
                                                 : std::span<const Value>(&c, 1));
  }
}

}  // namespace Engine
