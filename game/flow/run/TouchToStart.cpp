/*
 * Acts on a new, unblocked touch according to the game state: it starts a waiting level, or calls
 * the app controller's `Quit` after a win or a game over.
 */
#include "game/flow/run/TouchToStart.h"

#include "engine/input/Input.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/CoreController.h"
#include "toolkit/UIUtils.h"

namespace Game {

bool TouchToStart::Find() {
  // Both references are kept, so the scene is searched again only when one no longer resolves.
  if (core_ && app_) return true;
  Engine::Loop* loop = Engine::Loop::Current();
  if (!loop) return false;
  if (CoreController* c = loop->scene().FindFirst<CoreController>()) core_ = *c;
  if (AppController* a = loop->scene().FindFirst<AppController>()) app_ = *a;
  return core_ && app_;
}

void TouchToStart::BeginFrame() {
  using Engine::Input;
  if (Input::touchCount() == 0 || Input::GetTouch(0).phase != Engine::TouchPhase::Began) return;
  // `Find` comes last to spare the search for blocked touches.
  if (Toolkit::UIUtils::IsInputBlocked(Input::GetTouch(0).position) || !Find()) return;
  CoreController& core = *core_;
  const GameStateType* state = core.GameStateMachine.CurrentState();
  if (state == &core.GS_WARMUP) {
    core.Go();
  } else if (state == &core.GS_WON || state == &core.GS_GAME_OVER) {
    app_->Quit();
  }
}

}  // namespace Game
