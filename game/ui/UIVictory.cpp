/*
 * Fills the victory screen each time it is shown: the score comes from the run, the level, best
 * score, stars and time from the app controller. An absent widget is skipped and the rest still
 * filled. Both ways out, `Continue` and `Quit`, end in the same call to the controller.
 */
#include "game/ui/UIVictory.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/SceneObject.h"
#include "game/run/AppController.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/services/RatingManager.h"

namespace Game {

void UIVictory::Show() {
  UIMenu::Show();
  const int64_t runScore = RunScore();
  if (scoreCounter) {
    // Starts from 0 at every showing, or the count would go on from the last run's score.
    scoreCounter->Init(0);
    scoreCounter->SetTargetValue(runScore);
  }
  AppController* app = appController.Get();
  if (!app) return;
  if (levelCounter) {
    // The format goes in before the number, so the number is not left in the format of an earlier
    // run.
    UseLevelFormat(*levelCounter);
    levelCounter->Init(app->GetPlayerLevel());
  }
  if (best) best->SetActive(runScore >= app->GetBestScore());
  const AppController::ClearedRun& cleared = app->LastCleared();
  // With two stars earned, indices 0 and 1 are shown and 2 is hidden. Hiding matters as much as
  // showing, since the objects keep their state from the last victory.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Engine::SceneObject* star = stars[i].Get())
      star->SetActive(static_cast<int32_t>(i) < cleared.stars);
  ShowTime(cleared.seconds, cleared.par);
  OfferRate(app->GetPlayerLevel());
}

void UIVictory::ShowTime(double seconds, float par) {
  Toolkit::TextWrapper* text = time.Get();
  const auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  if (!text || !manager) return;
  // A par of 0 or less counts as none; the span of length 1 then passes the time alone.
  const Toolkit::Localization::FormatArg args[] = {seconds, static_cast<double>(par)};
  text->SetText(par > 0 ? manager->LocalizeFormat(timeKey, args)
                        : manager->LocalizeFormat(noParKey, std::span(args, 1)));
}

// A player asked too early, too often, or for a page the platform does not have, learns to
// ignore the question.
void UIVictory::OfferRate(int64_t clearedLevel) {
  Engine::SceneObject* control = rate.Get();
  if (!control) return;
  const Toolkit::RatingManager* rating = Toolkit::RatingManager::Instance();
  // The one offer is used up only when it is really made: with `rateFromLevel` at 5, level 4
  // leaves the flag unset, level 5 shows the control, and the next victory hides it again.
  const bool offer =
      !rateOffered_ && clearedLevel >= rateFromLevel && rating && rating->PlatformConf();
  control->SetActive(offer);
  rateOffered_ = rateOffered_ || offer;
}

void UIVictory::Rate() {
  Toolkit::RatingManager::TryOpenRating();
  if (Engine::SceneObject* control = rate.Get()) control->SetActive(false);
}

void UIVictory::Continue() { Quit(); }

void UIVictory::Quit() {
  // Hiding comes last and outside the check, so the screen also closes without a controller.
  if (AppController* app = appController.Get()) app->Quit();
  Hide();
}

void UIVictory::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "scoreCounter", scoreCounter);
  Engine::Field(v, "levelCounter", levelCounter);
  Engine::Field(v, "best", best);
  Engine::Field(v, "stars", stars);
  Engine::Field(v, "time", time);
  Engine::Field(v, "timeKey", timeKey);
  Engine::Field(v, "noParKey", noParKey);
  Engine::Field(v, "rate", rate);
  Engine::Field(v, "rateFromLevel", rateFromLevel);
}

void UIVictory::DeclareMethods(Engine::MethodList& m) {
  m.Add("Continue", &UIVictory::Continue);
  m.Add("Quit", &UIVictory::Quit);
  m.Add("Rate", &UIVictory::Rate);
}

}  // namespace Game
