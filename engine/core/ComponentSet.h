#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Loop.h"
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

/// A loop system that visits one kind of component every frame: the components join it from
/// OnEnable (`Self::Of(loop).Add(*this)`) and leave it from OnDisable.
template <class Self, class T>
class ComponentSystem : public LoopSystem {
 public:
  /// The loop's system of this kind, added to it when it has none.
  static Self& Of(Loop& loop) {
    if (Self* s = loop.FindSystem<Self>()) return *s;
    return static_cast<Self&>(loop.AddSystem(std::make_unique<Self>()));
  }
  /// Leaves the loop's system, if it has one.
  static void Leave(const T& c) {
    if (Loop* loop = Loop::Current())
      if (Self* s = loop->FindSystem<Self>()) s->members_.Remove(c);
  }
  /// Joins the current loop's system (none without a loop).
  static void Join(T& c) {
    if (Loop* loop = Loop::Current()) Of(*loop).members_.Add(c);
  }

  std::size_t size() const { return members_.size(); }

 protected:
  ComponentSet<T> members_;
};

}  // namespace Engine
