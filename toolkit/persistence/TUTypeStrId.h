#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/reflect/Field.h"

namespace Toolkit::Inventory {

/// An inventory key: a category from an enumeration plus a string id (empty for categories that
/// hold a single item). Equal when both parts are equal (the id compared exactly).
template <class EnumType>
struct TUTypeStrId {
  EnumType type{};
  std::string id;

  TUTypeStrId() = default;
  TUTypeStrId(EnumType category, std::string itemId) : type(category), id(std::move(itemId)) {}

  bool operator==(const TUTypeStrId&) const = default;
  /// Combines the hashes of both parts; equal keys hash alike.
  std::size_t GetHashCode() const {
    using Underlying = std::underlying_type_t<EnumType>;
    const std::size_t h = std::hash<Underlying>{}(static_cast<Underlying>(type));
    return h ^ (std::hash<std::string>{}(id) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  }

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "type", type);
    Engine::Field(v, "id", id);
  }
};

}  // namespace Toolkit::Inventory
