#include "game/ui/UIMenu.h"

#include "game/rider/ScoreController.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"

namespace Game {

void UIMenu::Setup(AppController* controller) {
  appController = controller;
  OnSetup();
}

int64_t UIMenu::RunScore() const {
  const AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  const ScoreController* score = core ? core->scoreController.Get() : nullptr;
  return score ? score->Score() : 0;
}

}  // namespace Game
