#include "game/ui/UIMenu.h"

#include "game/flow/run/AppController.h"

namespace Game {

void UIMenu::Setup(AppController* controller) {
  appController = controller;
  OnSetup();
}

}  // namespace Game
