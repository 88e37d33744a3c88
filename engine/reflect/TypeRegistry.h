#pragma once
#include <string_view>

#include "engine/reflect/TypeInfo.h"

namespace Engine {

/// Types that asset files may name. Each module registers its types in one function
/// (`RegisterCoreTypes()` and so on), called once at start-up.
class TypeRegistry {
 public:
  static void Register(const TypeInfo& type);
  template <class T>
  static void Register() {
    Register(T::StaticType());
  }
  /// The type written `name` in asset files, or null.
  static const TypeInfo* Find(std::string_view name);
};

}  // namespace Engine
