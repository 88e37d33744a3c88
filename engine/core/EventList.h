#pragma once
#include <array>
#include <vector>

#include "engine/core/CallScope.h"
#include "engine/core/ListenerList.h"
#include "engine/core/PersistentCall.h"

namespace Engine {

/// The authored broadcast (`onGameStarted`, a button's `onClick`, a toggle's
/// `onValueChanged(bool)`): listeners from asset data (target + method, checked at load), then
/// listeners added by code, invoked in that order over a snapshot. Listeners whose target or
/// owner is gone are dropped, never called.
template <class... Args>
class EventList {
  static_assert(sizeof...(Args) <= 3, "an event list passes at most three arguments");

 public:
  using Fn = typename ListenerList<Args...>::Fn;

  /// Adds a code listener; with an owner it is dropped when the owner is destroyed.
  uint64_t AddListener(Fn fn, const Object* owner = nullptr) {
    return code_.Add(std::move(fn), owner);
  }
  void RemoveListener(uint64_t id) { code_.Remove(id); }
  void RemoveListeners(const Object& owner) { code_.RemoveOwner(owner); }
  /// Removes the listeners added by code; authored ones stay.
  void RemoveAllListeners() { code_.Clear(); }

  /// Authored listeners (as loaded or added by an editor or a test).
  std::vector<PersistentCall>& persistentCalls() { return calls_; }
  std::size_t listenerCount() const { return calls_.size() + code_.Count(); }

  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;
  ~EventList() { CallScope::OwnerDestroyed(callsInFlight_); }

  void Invoke(Args... args) {
    if (!calls_.empty()) {
      const CallScope scope(callsInFlight_);
      const std::array<Value, sizeof...(Args)> values{ValueTraitsOf<Args>::To(args)...};
      // The authored calls are edited in place by editors and tests, so the snapshot is a copy;
      // the outermost call copies into the buffer of the previous one, which allocates nothing
      // once the calls have been seen.
      std::vector<PersistentCall> snapshot = std::move(spare_);
      snapshot = calls_;
      for (const PersistentCall& c : snapshot) {
        c.Invoke(values);
        if (!scope.ownerAlive()) return;
      }
      if (scope.outermost()) spare_ = std::move(snapshot);
    }
    code_.Invoke(args...);
  }

  /// For the reflection visitors: the authored calls and the kinds of the event's arguments.
  EventAccess eventAccess() { return EventAccess{&calls_, kinds_}; }

 private:
  static constexpr std::array<ValueKind, sizeof...(Args)> kinds_{ValueTraitsOf<Args>::kind...};
  std::vector<PersistentCall> calls_;
  std::vector<PersistentCall> spare_;
  CallScope* callsInFlight_ = nullptr;
  ListenerList<Args...> code_;
};

}  // namespace Engine
