#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "engine/reflect/Handle.h"

namespace Engine {

/// One argument of a method called from authored data: the event's own argument or an authored
/// constant. Integers and reals stay apart so that a method's parameter kind can be checked.
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, HandleBase>;

enum class ValueKind { None, Bool, Int, Real, String, Object };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }

const char* KindName(ValueKind kind);

/// Whether a value of kind `given` can be passed to a parameter of kind `wanted` (integers widen to
/// reals, nothing else converts).
inline bool Accepts(ValueKind wanted, ValueKind given) {
  return wanted == given || (wanted == ValueKind::Real && given == ValueKind::Int);
}

}  // namespace Engine
