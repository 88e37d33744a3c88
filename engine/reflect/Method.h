#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/Value.h"

namespace Engine {

class Object;

/// How a parameter type travels as a `Value`. Scalars are here; handles are added by the core.
template <class P, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static bool From(const Value& v) { return std::get<bool>(v); }
  static Value To(bool b) { return b; }
};

template <class P>
struct ValueTraits<P, std::enable_if_t<std::is_integral_v<P> && !std::is_same_v<P, bool>>> {
  static constexpr ValueKind kind = ValueKind::Int;
  static P From(const Value& v) { return static_cast<P>(std::get<int64_t>(v)); }
  static Value To(P i) { return static_cast<int64_t>(i); }
};

template <class P>
struct ValueTraits<P, std::enable_if_t<std::is_floating_point_v<P>>> {
  static constexpr ValueKind kind = ValueKind::Real;
  static P From(const Value& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<P>(*i);
    return static_cast<P>(std::get<double>(v));
  }
  static Value To(P d) { return static_cast<double>(d); }
};

template <class P>
struct ValueTraits<P, std::enable_if_t<std::is_enum_v<P>>> {
  static constexpr ValueKind kind = ValueKind::Int;
  static P From(const Value& v) { return static_cast<P>(std::get<int64_t>(v)); }
  static Value To(P e) { return static_cast<int64_t>(e); }
};

template <>
struct ValueTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static const std::string& From(const Value& v) { return std::get<std::string>(v); }
  static Value To(const std::string& s) { return s; }
};

template <class P>
using ValueTraitsOf = ValueTraits<std::remove_cvref_t<P>>;

/// A method that authored event lists may call: its name, parameter kinds and a type-erased call.
struct Method {
  std::string name;
  std::vector<ValueKind> params;
  std::function<void(Object&, std::span<const Value>)> invoke;
};

/// Collects the methods a type declares in its static `DeclareMethods(MethodList&)`.
class MethodList {
 public:
  /// Declares `fn` callable by `name` (no more than one parameter, which is what event lists pass).
  template <class C, class R, class... P>
  void Add(std::string name, R (C::*fn)(P...)) {
    static_assert(sizeof...(P) <= 3, "event lists pass at most three arguments");
    methods_.push_back(Method{std::move(name),
                              {ValueTraitsOf<P>::kind...},
                              [fn](Object& target, std::span<const Value> args) {
                                Call(static_cast<C&>(target), fn, args,
                                     std::index_sequence_for<P...>{});
                              }});
  }

  std::vector<Method> Take() { return std::move(methods_); }

 private:
  template <class C, class R, class... P, std::size_t... I>
  static void Call(C& target, R (C::*fn)(P...), [[maybe_unused]] std::span<const Value> args,
                   std::index_sequence<I...>) {
    (target.*fn)(ValueTraitsOf<P>::From(args[I])...);
  }

  std::vector<Method> methods_;
};

}  // namespace Engine
