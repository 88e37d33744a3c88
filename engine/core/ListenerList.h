#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// Functions added by code, each with an optional owner whose destruction drops it. Invoked in
/// the order added, over a snapshot: a listener may add or remove listeners while it runs; the
/// change applies from the next invocation. The shared core of `EventList` and `Callback`.
template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  /// Adds `fn`; returns an id for `Remove`. With an owner, it is dropped once the owner is gone.
  uint64_t Add(Fn fn, const Object* owner = nullptr) {
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner ? owner->Handle() : HandleBase{}, owner != nullptr,
                             std::make_shared<Fn>(std::move(fn))});
    return id;
  }
  void Remove(uint64_t id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveOwner(const Object& owner) {
    const HandleBase h = owner.Handle();
    std::erase_if(entries_, [h](const Entry& e) { return e.owned && e.owner == h; });
  }
  void Clear() { entries_.clear(); }
  /// Listeners that would be called now (dead owners not counted).
  std::size_t Count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return Alive(e); });
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      // An owner destroyed by an earlier listener of this same call is skipped.
      if (Alive(e)) (*e.fn)(args...);
    }
  }

 private:
  struct Entry {
    uint64_t id;
    HandleBase owner;
    bool owned;
    std::shared_ptr<Fn> fn;  // shared so that the snapshot survives the listener removing itself
  };
  static bool Alive(const Entry& e) { return !e.owned || Object::Resolve(e.owner) != nullptr; }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace Engine
