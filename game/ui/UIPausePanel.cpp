/*
 * Ties the pause controller to the run and to the game's clock. The run's events open and close
 * the time in which the game can be paused; the pause controller's events stop the clock, set the
 * label and put the clock back. After `Start` has subscribed, everything arrives through those
 * events, except the countdown, which `Update` polls while resuming.
 */
#include "game/ui/UIPausePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/run/CoreController.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Game {
namespace {

// Without a localisation manager there are no texts to show; the countdown keeps its figure.
std::string Localized(const std::string& key,
                      std::span<const Toolkit::Localization::FormatArg> args,
                      std::string fallback) {
  const auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  return manager ? manager->LocalizeFormat(key, args) : fallback;
}

}  // namespace

void UIPausePanel::Start() {
  Toolkit::PauseController* pause = pauseController.Get();
  CoreController* run = core.Get();
  // With either one missing nothing is subscribed, and the panel stays as the scene has it, since
  // the `Show(false)` below is not reached.
  if (!pause || !run) {
    Engine::Log::Error("UIPausePanel: pauseController and core are required", &sceneObject());
    return;
  }
  run->onGameStarted.AddListener([this] { pauseController->StartGame(); }, this);
  run->onGameWon.AddListener([this] { pauseController->StopGame(); }, this);
  run->onGameOver.AddListener([this] { pauseController->StopGame(); }, this);
  pause->onGamePaused.AddListener([this] { OnPaused(); }, this);
  pause->onGameResuming.AddListener([this] { ShowCountdown(); }, this);
  pause->onGameResumed.AddListener([this] { OnResumed(); }, this);
  Show(false);
}

void UIPausePanel::OnPaused() {
  // A second pause while paused must not take the stopped clock for the one to go back to.
  if (!pauseController->Paused()) timeScaleBefore_ = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0);
  // Forgets the last figure: if the former countdown ended on the figure the next one starts with,
  // `ShowCountdown` would return early and leave the paused text standing.
  shownSecond_ = -1;
  if (Toolkit::TextWrapper* text = label.Get()) text->SetText(Localized("PAUSED", {}, ""));
  Show(true);
}

void UIPausePanel::OnResumed() {
  // Goes back to the saved scale, not to 1: a game paused at 0.5 goes on at 0.5.
  Engine::Time::SetTimeScale(timeScaleBefore_);
  Show(false);
}

void UIPausePanel::Update() {
  const Toolkit::PauseController* pause = pauseController.Get();
  if (pause && pause->Resuming()) ShowCountdown();
}

void UIPausePanel::ShowCountdown() {
  // Rounds up, so 2.3 s left shows 3, and the label is written only when the figure changes, not
  // on each frame.
  const int32_t second = static_cast<int32_t>(std::ceil(pauseController->ResumingRemainingTime()));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  // With exactly 0 s left the label still says 1. `shownSecond_` holds the 0, as the comparison
  // above needs the figure before the clamp.
  const int32_t shown = std::max(second, 1);
  const Toolkit::Localization::FormatArg args[] = {shown};
  if (Toolkit::TextWrapper* text = label.Get())
    text->SetText(Localized("RESUME_IN", args, std::to_string(shown)));
}

void UIPausePanel::Show(bool shown) {
  if (Engine::SceneObject* o = panel.Get()) o->SetActive(shown);
}

void UIPausePanel::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "pauseController", pauseController);
  Field(v, "core", core);
  Field(v, "panel", panel);
  Field(v, "label", label);
}

}  // namespace Game
