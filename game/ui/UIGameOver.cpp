/*
 * Fills the two counters when the game over screen is shown and passes its exit on to the
 * application controller.
 */
#include "game/ui/UIGameOver.h"

#include "game/run/AppController.h"

namespace Game {

void UIGameOver::Show() {
  UIMenu::Show();
  if (scoreCounter) {
    // Starting from 0 gives the counter a distance to count up to the run's score.
    scoreCounter->Init(0);
    scoreCounter->SetTargetValue(RunScore());
  }
  AppController* app = appController.Get();
  if (levelCounter && app) {
    UseLevelFormat(*levelCounter);
    // The player level counts from zero, so level 0 is shown as 1.
    levelCounter->Init(app->GetPlayerLevel() + 1);
  }
}

void UIGameOver::Quit() {
  if (AppController* app = appController.Get()) app->Quit();
}

void UIGameOver::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "scoreCounter", scoreCounter);
  Engine::Field(v, "levelCounter", levelCounter);
}

void UIGameOver::DeclareMethods(Engine::MethodList& m) { m.Add("Quit", &UIGameOver::Quit); }

}  // namespace Game
