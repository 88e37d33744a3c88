#pragma once
#include <string_view>

namespace Engine {

/// The type's name with its namespace ("Game::CoreController"), read from the compiler.
template <class T>
constexpr std::string_view TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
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
