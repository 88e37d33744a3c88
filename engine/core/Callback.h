#pragma once
#include "engine/core/ListenerList.h"

namespace Engine {

/// A report from a component to its owners (`onLand(RotationStep)`, `OnDie`): each subscriber is
/// an object and a function; subscribers are called in subscription order over a snapshot, and
/// a destroyed subscriber is dropped.
template <class... Args>
class Callback {
 public:
  using Fn = typename ListenerList<Args...>::Fn;

  void Subscribe(const Object& owner, Fn fn) { list_.Add(std::move(fn), &owner); }
  /// Removes every function `owner` subscribed.
  void Unsubscribe(const Object& owner) { list_.RemoveOwner(owner); }
  void Clear() { list_.Clear(); }
  std::size_t Count() const { return list_.Count(); }
  void Invoke(Args... args) { list_.Invoke(args...); }
  void operator()(Args... args) { list_.Invoke(args...); }

 private:
  ListenerList<Args...> list_;
};

}  // namespace Engine
