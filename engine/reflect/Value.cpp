/*
 * Turns a value kind into a phrase with its article, ready for use mid-sentence; a number outside
 * the enum gives "?".
 */
#include "engine/reflect/Value.h"

namespace Engine {

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "nothing";
    case ValueKind::Bool: return "a bool";
    case ValueKind::Int: return "an integer";
    case ValueKind::Real: return "a number";
    case ValueKind::String: return "a string";
    case ValueKind::Object: return "an object";
  }
  return "?";
}

}  // namespace Engine
