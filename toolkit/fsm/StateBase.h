#pragma once
#include <functional>

namespace Toolkit::FSM {

/// A state of a `FiniteStateMachine<T>`, `T` being the concrete state type deriving from it: three
/// optional callbacks filled in by the owner, and an optional timed move to another state. States
/// keep no per-entry data; the owner keeps them alive as long as its machine.
template <class T>
class StateBase {
 public:
  std::function<void()> startAction;   ///< run on entry
  std::function<void()> updateAction;  ///< run on every tick while current
  std::function<void()> leaveAction;   ///< run on exit

  /// Seconds after entry at which the machine moves to `NextState()`.
  float MaxDuration() const { return maxDuration_; }
  /// Target of the timed move; none means no timed move.
  T* NextState() const { return nextState_; }
  /// Moves to `nextState` once `duration` seconds have passed since entry (none: never).
  void SetAutoTransition(T* nextState, float duration) {
    nextState_ = nextState;
    maxDuration_ = duration;
  }

  /// Run the matching callback when it is set.
  void Enter() { Run(startAction); }
  void Update() { Run(updateAction); }
  void Leave() { Run(leaveAction); }

 protected:
  StateBase() = default;
  ~StateBase() = default;

 private:
  static void Run(const std::function<void()>& action) {
    if (action) action();
  }

  float maxDuration_ = 0;
  T* nextState_ = nullptr;
};

}  // namespace Toolkit::FSM
