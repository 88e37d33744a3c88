#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

/// The components a system visits every frame (animation controllers, particle emitters): they
/// join when enabled and leave when disabled. Joining or leaving during a walk is safe: a leaver
/// leaves a hole that is closed after the walk, and a joiner waits for the next walk. Allocates
/// only when it grows past its largest size so far.
template <class T>
class ComponentSet {
 public:
  void Add(T& c) { items_.emplace_back(&c); }
  void Remove(const T& c) {
    const Ref<T> r(c);
    for (Ref<T>& item : items_) {
      if (item == r) {
        item.Reset();
        holes_ = true;
        break;
      }
    }
    if (walks_ == 0) Compact();
  }

  /// Calls `fn` on every member alive at the start of the walk and still a member.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walks_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (T* t = items_[i].Get()) {
        fn(*t);
      } else {
        holes_ = true;
      }
    }
    if (--walks_ == 0) Compact();
  }

  std::size_t size() const { return items_.size(); }

 private:
  void Compact() {
    if (!holes_) return;
    std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    holes_ = false;
  }

  std::vector<Ref<T>> items_;
  int walks_ = 0;
  bool holes_ = false;
};

}  // namespace Engine
