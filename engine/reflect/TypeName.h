#pragma once
#include <string_view>

// Outside namespace Engine on purpose: inside it, the compiler leaves "Engine::" out of the names
// of Engine's own types.
namespace AirturnDetail {
template <class T>
constexpr std::string_view PrettyFunction() {
  return __PRETTY_FUNCTION__;
}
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

/// The name without its namespace ("CoreController"; "SavedDataController<Game::SavedData>" for
/// a template, whose arguments keep theirs).
constexpr std::string_view ShortName(std::string_view full) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace Engine
