#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/CallScope.h"
#include "engine/core/Object.h"

namespace Engine {

/// Functions added by code, each with an optional owner whose destruction drops it. Invoked in
/// the order added, over a snapshot: a listener may add or remove listeners while it runs; the
/// change applies from the next invocation. The shared core of `EventList` and `Callback`.
///
/// The snapshot costs nothing: a call walks the entries present when it began, and removals made
/// meanwhile only mark their entry, which is erased once the outermost call returns. Functions
/// live on the heap so that an entry added during a call cannot move the one that is running.
template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() {
    // A listener may destroy the list it is called from; the calls in flight stop there.
    CallScope::OwnerDestroyed(calls_);
  }

  /// Adds `fn`; returns an id for `Remove`. With an owner, it is dropped once the owner is gone.
  uint64_t Add(Fn fn, const Object* owner = nullptr) {
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner ? owner->Handle() : HandleBase{}, owner != nullptr, 0,
                             std::make_unique<Fn>(std::move(fn))});
    return id;
  }
  void Remove(uint64_t id) {
    RemoveIf([id](const Entry& e) { return e.id == id; });
  }
  void RemoveOwner(const Object& owner) {
    const HandleBase h = owner.Handle();
    RemoveIf([h](const Entry& e) { return e.owned && e.owner == h; });
  }
  void Clear() {
    RemoveIf([](const Entry&) { return true; });
  }
  /// Listeners that would be called now (dead owners not counted).
  std::size_t Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return e.removedAt == 0 && Alive(e); });
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    if (!calls_) Compact();
    {
      const CallScope scope(calls_);
      const uint64_t start = ++clock_;
      const std::size_t count = entries_.size();
      for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        // Removed after this call began: still in its snapshot. An owner destroyed by an earlier
        // listener of this same call is skipped.
        if ((e.removedAt != 0 && e.removedAt < start) || !Alive(e)) continue;
        (*e.fn)(args...);
        if (!scope.ownerAlive()) return;
      }
    }
    if (!calls_ && marked_) Compact();
  }

 private:
  struct Entry {
    uint64_t id;
    HandleBase owner;
    bool owned;
    uint64_t removedAt;  // the clock when removed; 0 while listening
    std::unique_ptr<Fn> fn;
  };
  static bool Alive(const Entry& e) { return !e.owned || Object::Resolve(e.owner) != nullptr; }

  template <class Pred>
  void RemoveIf(Pred pred) {
    if (!calls_) {
      std::erase_if(entries_, pred);
      return;
    }
    const uint64_t now = ++clock_;
    marked_ = true;
    for (Entry& e : entries_)
      if (e.removedAt == 0 && pred(e)) e.removedAt = now;
  }
  void Compact() {
    marked_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removedAt != 0 || !Alive(e); });
  }

  std::vector<Entry> entries_;
  CallScope* calls_ = nullptr;
  bool marked_ = false;  // entries were removed during a call
  uint64_t clock_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace Engine
