#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/Method.h"
#include "engine/reflect/TypeName.h"

namespace Engine {

class Object;

/// What the engine knows of a reflected object type: its names, its base, how to make one and
/// which of its methods authored event lists may call.
struct TypeInfo {
  std::string_view fullName;  ///< with namespace, "Game::CoreController"
  std::string_view name;      ///< as written in asset files, "CoreController"
  const TypeInfo* base = nullptr;
  Object* (*create)() = nullptr;  ///< null for abstract types
  void (*declareMethods)(MethodList&) = nullptr;
  /// Bits a type family defines for itself (components: the per-frame hooks the type
  /// overrides), from `T::TypeFlagsOf<T>()` when the family declares one.
  uint32_t flags = 0;
  /// How many objects of this type (and the types derived from it) one asset file may hold, from
  /// `T::kMostPerFile` when the type declares one; 0 for no limit of its own.
  std::size_t mostPerFile = 0;

  /// True when this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }

  /// The widest type of this one's line that sets a per-file limit (the one that counts an object
  /// of this type), or null.
  const TypeInfo* LimitedBy() const {
    const TypeInfo* limited = nullptr;
    for (const TypeInfo* t = this; t; t = t->base)
      if (t->mostPerFile) limited = t;
    return limited;
  }

  /// The method of that name declared by this type or a base, or null.
  const Method* FindMethod(std::string_view methodName) const;

 private:
  mutable std::vector<Method> methods_;
  mutable bool methodsBuilt_ = false;
};

namespace Detail {
template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)() const> {
  using type = C;
};
}  // namespace Detail

/// The nearest class of `T`'s line that declares its type (with AIRTURN_OBJECT): `T` itself,
/// or the base whose `TypeInfo` a `T` reports.
template <class T>
using DeclaredType = typename Detail::MemberOf<decltype(&T::GetType)>::type;

template <class T>
TypeInfo MakeTypeInfo(const TypeInfo* base) {
  TypeInfo info;
  info.fullName = TypeName<T>();
  info.name = ShortName(info.fullName);
  info.base = base;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = []() -> Object* { return new T(); };
  if constexpr (requires(MethodList & m) { T::DeclareMethods(m); })
    info.declareMethods = &T::DeclareMethods;
  if constexpr (requires { T::template TypeFlagsOf<T>(); })
    info.flags = T::template TypeFlagsOf<T>();
  if constexpr (requires { T::kMostPerFile; }) info.mostPerFile = T::kMostPerFile;
  return info;
}

}  // namespace Engine

/// Declares a reflected object type; put it first in the class body.
#define AIRTURN_OBJECT(Type, BaseType)                                                            \
 public:                                                                                          \
  using Base = BaseType;                                                                          \
  static const ::Engine::TypeInfo& StaticType() {                                                 \
    static const ::Engine::TypeInfo info = ::Engine::MakeTypeInfo<Type>(&BaseType::StaticType()); \
    return info;                                                                                  \
  }                                                                                               \
  const ::Engine::TypeInfo& GetType() const override { return StaticType(); }                     \
                                                                                                  \
 private:
