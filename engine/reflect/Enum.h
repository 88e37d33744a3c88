/*
 * Turns the text of a macro's argument list into a table pairing each enumerator's name with its
 * integer value. AIRTURN_ENUM passes the same arguments twice, once as values and once stringised,
 * so position alone links the two. The generated EnumEntries overload takes an unused pointer just
 * to select the enumeration, and VisitField finds it by argument-dependent lookup.
 */
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/reflect/FieldVisitor.h"

namespace Engine::Detail {

template <std::size_t N>
constexpr std::array<EnumEntry, N> ParseEnumNames(std::string_view names,
                                                  const std::array<int64_t, N>& values) {
  std::array<EnumEntry, N> out{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    while (names[start] == ' ' || names[start] == ',') ++start;
    // For "SMALL, MEDIUM, BIG" the first name spans 0 to 5; the search then stops at the comma at
    // 5, and the next pass skips to 7.
    std::size_t end = start;
    while (end < names.size() && names[end] != ',' && names[end] != ' ' && names[end] != '=') ++end;
    // The name is a view into `names`, so that text must outlive the table; the macro passes a
    // string literal, which does.
    out[i] = EnumEntry{names.substr(start, end - start), values[i]};
    start = names.find(',', end);
    if (start == std::string_view::npos) start = names.size();
  }
  return out;
}

}  // namespace Engine::Detail

/// Declares the names of an enumeration's values for asset files, next to the enumeration (same
/// namespace). The values must be written plainly, without initialisers:
///   enum class VibrationType { SMALL, MEDIUM, BIG };
///   AIRTURN_ENUM(VibrationType, SMALL, MEDIUM, BIG)
#define AIRTURN_ENUM(Type, ...)                                                             \
  inline std::span<const ::Engine::EnumEntry> EnumEntries(Type*) {                          \
    using enum Type;                                                                        \
    static constexpr auto values = [] {                                                     \
      constexpr Type all[] = {__VA_ARGS__};                                                 \
      std::array<int64_t, std::size(all)> out{};                                            \
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int64_t>(all[i]);   \
      return out;                                                                           \
    }();                                                                                    \
    static constexpr auto entries = ::Engine::Detail::ParseEnumNames(#__VA_ARGS__, values); \
    return entries;                                                                         \
  }
