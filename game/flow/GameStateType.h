#pragma once
#include <functional>

#include "game/flow/IInputsListener.h"
#include "toolkit/fsm/StateBase.h"

namespace Game {

/// A state of the game's machine; it names who takes the touches while it is current.
class GameStateType final : public Toolkit::FSM::StateBase<GameStateType> {
 public:
  /// The listener while this state is current; empty (or returning null) for none.
  std::function<IInputsListener*()> getInputsListenerFunc;
};

}  // namespace Game
