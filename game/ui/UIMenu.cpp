/*
 * Hands a screen its controller and answers from it for the screens built on this class; without a
 * controller the score is 0 and the level counter keeps its authored format.
 */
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

bool UIMenu::UseLevelFormat(Toolkit::UI::UIIncrementableCounter& counter) {
  // Has to run before the assignment below, or the daily text would pass for the authored one. One
  // format is kept per screen, so a screen must pass the same counter each time.
  if (levelFormat_.empty()) levelFormat_ = counter.strFormat;
  const AppController* app = appController.Get();
  const bool daily = app && app->levelOfTheDay;
  const std::string wanted = !daily                            ? levelFormat_
                             : levelFormat_ == "LEVEL_CLEARED" ? "DAILY_CLEARED"
                                                               : "DAILY";
  if (counter.strFormat == wanted) return false;
  counter.strFormat = wanted;
  return true;
}

}  // namespace Game
