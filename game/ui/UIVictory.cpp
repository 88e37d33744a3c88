#include "game/ui/UIVictory.h"

#include "game/run/AppController.h"

namespace Game {

void UIVictory::Show() {
  UIMenu::Show();
  const int64_t runScore = RunScore();
  if (scoreCounter) {
    scoreCounter->Init(0);
    scoreCounter->SetTargetValue(runScore);
  }
  AppController* app = appController.Get();
  if (!app) return;
  if (levelCounter) levelCounter->Init(app->GetPlayerLevel());
  if (best) best->SetActive(runScore >= app->GetBestScore());
}

void UIVictory::Continue() { Quit(); }

void UIVictory::Quit() {
  if (AppController* app = appController.Get()) app->Quit();
  Hide();
}

void UIVictory::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "scoreCounter", scoreCounter);
  Engine::Field(v, "levelCounter", levelCounter);
  Engine::Field(v, "best", best);
}

void UIVictory::DeclareMethods(Engine::MethodList& m) {
  m.Add("Continue", &UIVictory::Continue);
  m.Add("Quit", &UIVictory::Quit);
}

}  // namespace Game
