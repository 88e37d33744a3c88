#pragma once
#include <charconv>
#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/reflect/FieldVisitor.h"

namespace Engine {

/// For a `Reflect` body, after the field: rejects `value` at `name` unless it lies from `min` to
/// `max` (NaN lies nowhere). The asset loader then refuses the file at that member:
///   Field(v, "coins", coins);
///   RejectOutside(v, "coins", coins, 0, kMostCoins);
template <class T>
void RejectOutside(FieldVisitor& v, const char* name, T value, T min, T max) {
  if (value >= min && value <= max) return;
  const auto text = [](T x) {
    char buffer[32];
    if constexpr (std::is_floating_point_v<T>) {
      // Six significant digits are plenty for a bound, and the browser's library has no
      // floating-point to_chars.
      const int n = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(x));
      return std::string(buffer, static_cast<std::size_t>(n));
    } else {
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
      return std::string(buffer, end);
    }
  };
  v.Reject(name, "must be from " + text(min) + " to " + text(max) + ", not " + text(value));
}

}  // namespace Engine
