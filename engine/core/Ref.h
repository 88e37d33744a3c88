#pragma once
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"

namespace Engine {

/// A handle to an engine object of type T (or derived). It never dangles: once the target is
/// destroyed the handle reads as none (`if (ref)` false, `Get()` null). Checking is O(1) and
/// allocates nothing. Store handles, never raw pointers, between engine objects.
template <class T>
class Ref : public HandleBase {
 public:
  using RefTarget = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) : HandleBase(target ? target->Handle() : HandleBase{}) {}
  Ref(const T& target) : HandleBase(target.Handle()) {}
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : HandleBase(other) {}

  /// A handle known to name a T (or none); used by loaders that checked the type.
  static Ref FromHandle(HandleBase h) {
    Ref r;
    static_cast<HandleBase&>(r) = h;
    return r;
  }

  T* Get() const { return static_cast<T*>(Object::Resolve(*this)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Object::Resolve(*this) != nullptr; }

  bool operator==(const Ref&) const = default;
  bool operator==(std::nullptr_t) const { return !*this; }
  void Reset() { static_cast<HandleBase&>(*this) = {}; }
};

/// The handle as a handle to U when its target is a U, else none.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

// Handles travel as Values through authored event lists.
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Ref<T> From(const Value& v) {
    return RefCast<T>(Ref<Object>::FromHandle(std::get<HandleBase>(v)));
  }
  static Value To(const Ref<T>& r) { return static_cast<HandleBase>(r); }
};

}  // namespace Engine
