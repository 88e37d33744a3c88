#pragma once
#include <string_view>

// Outside namespace Engine on purpose: inside it, the compiler leaves "Engine::" out of the names
// of Engine's own types.
namespace AirturnDetail {
template <class T>
constexpr std::string_view PrettyFunction() { return __PRETTY_FUNCTION__; }
}  // namespace AirturnDetail

namespace Engine {

/// The type's name with its namespace ("Game::CoreController"), read from the compiler.
template <class T>
constexpr std::string_view TypeName() {
  const std::string_view f = AirturnDetail::PrettyFunction<T>();
  const auto start = f.find("T = ") + 4;
  const auto end = f.find_first_of(";]", start);
  return f.substr(start, end - start);
}

/// The name without its namespace ("CoreController").
constexpr std::string_view ShortName(std::string_view full) {
  const auto pos = full.rfind("::");
  return pos == std::string_view::npos ? full : full.substr(pos + 2);
}

}  // namespace Engine
