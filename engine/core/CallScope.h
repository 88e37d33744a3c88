#pragma once

namespace Engine {

/// One call in flight on an owner that listeners may reenter or destroy (an event list): scopes
/// of nested calls chain outwards from the owner's `top`, and the owner's destructor tells them
/// all, so that each returns without touching it again.
class CallScope {
 public:
  explicit CallScope(CallScope*& top) : top_(&top), outer_(top) { top = this; }
  ~CallScope() {
    if (top_) *top_ = outer_;
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  bool ownerAlive() const { return top_ != nullptr; }
  bool outermost() const { return outer_ == nullptr; }
  /// For the owner's destructor.
  static void OwnerDestroyed(CallScope* top) {
    for (; top; top = top->outer_) top->top_ = nullptr;
  }

 private:
  CallScope** top_;
  CallScope* outer_;
};

}  // namespace Engine
