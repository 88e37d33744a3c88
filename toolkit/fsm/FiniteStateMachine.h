#pragma once
#include <concepts>

#include "engine/core/Time.h"
#include "toolkit/fsm/StateBase.h"

namespace Toolkit::FSM {

/// Holds one current state of type `StateType` (a `StateBase<StateType>`). Any state may follow
/// any other; setting a state is what runs the callbacks. Durations use the scaled game clock.
template <class StateType>
requires std::derived_from<StateType, StateBase<StateType>>
class FiniteStateMachine {
 public:
  /// The current state, none until the first `SetState`.
  StateType* CurrentState() const { return currentState_; }

  /// Leaves the current state, then enters `state` (the current one too, restarting its time).
  /// None is ignored. A start callback may set another state; the last one set stays current.
  void SetState(StateType* state) {
    if (!state) return;
    if (currentState_) currentState_->Leave();
    currentStateStartTime_ = Engine::Time::time();
    currentState_ = state;
    state->Enter();
  }

  /// The tick, once per frame: the current state's update, then its timed move when due.
  void Update() {
    if (!currentState_) return;
    currentState_->Update();
    // Read again: the update may have changed the state.
    StateType* state = currentState_;
    if (!state->NextState()) return;
    if (GetCurrentStateDuration() >= state->MaxDuration()) SetState(state->NextState());
  }

  /// Seconds of game-clock time since the current state was set.
  float GetCurrentStateDuration() const {
    return static_cast<float>(Engine::Time::time() - currentStateStartTime_);
  }

 private:
  StateType* currentState_ = nullptr;
  // Kept in double like the clock, so long sessions do not lose precision.
  double currentStateStartTime_ = 0;
};

}  // namespace Toolkit::FSM
