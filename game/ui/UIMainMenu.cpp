/*
 * Runs the main menu: it shows the version, the player's progress and the daily best, starts a
 * normal or a daily run, and passes the switches on to the settings. `OnSetup` brings the switches
 * in line with the stored values once, while `Show` rewrites texts and counters at each opening.
 * The daily text is also rewritten when the language changes, since it is composed here from a
 * localized format.
 */
#include "game/ui/UIMainMenu.h"

#include "engine/core/Loop.h"
#include "game/daily/DailyRun.h"
#include "game/data/AppSettings.h"
#include "game/replay/GhostRider.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/services/VersionUtils.h"

namespace Game {

namespace {

// Null when no loop is current or the loop has no such system; callers then do nothing or show no
// best.
DailyRun* TheDailyRun() {
  Engine::Loop* loop = Engine::Loop::Current();
  return loop ? loop->FindSystem<DailyRun>() : nullptr;
}

}  // namespace

void UIMainMenu::OnSetup() {
  UIMenu::OnSetup();
  if (auto* manager = Toolkit::Localization::LocalizationManager::Instance())
    manager->OnLangChanged.AddListener([this] { ShowDailyBest(); }, this);
  // Set before the settings are looked up, because this switch does not depend on them and must be
  // right even when they are absent.
  if (Engine::UI::Toggle* t = ghostsToggle.Get()) t->SetIsOnWithoutNotify(GhostRider::Enabled());
  const AppSettings* settings = AppSettings::Instance();
  if (!settings) return;
  // Without notifying: the settings already hold these values, there is nothing to save.
  if (Engine::UI::Toggle* t = vibrationToggle.Get())
    t->SetIsOnWithoutNotify(settings->VibrationsEnabled());
  if (Engine::UI::Toggle* t = soundsToggle.Get()) t->SetIsOnWithoutNotify(settings->AudioEnabled());
}

void UIMainMenu::Show() {
  // Must come before `ShowDailyBest`, which writes nothing while the text is inactive.
  UIMenu::Show();
  if (Toolkit::TextWrapper* text = version.Get())
    if (const Toolkit::VersionData* data = Toolkit::VersionUtils::GetVersionData())
      text->SetText(data->GetVersionLongName());
  ShowDailyBest();
  AppController* app = appController.Get();
  // Without a controller the counters keep what they had; the version and the daily text are
  // already written.
  if (!app) return;
  if (auto* counter = bestScore.Get()) counter->Init(app->GetBestScore());
  if (auto* counter = stars.Get()) counter->Init(app->GetTotalStars());
  // The stored level counts from zero, the shown one from 1.
  if (auto* counter = level.Get()) counter->Init(app->GetPlayerLevel() + 1);
}

void UIMainMenu::StartGame() {
  if (AppController* app = appController.Get())
    if (CoreController* core = app->coreGame.Get()) core->Go();
}

void UIMainMenu::StartDaily() {
  if (DailyRun* daily = TheDailyRun()) daily->Play();
}

// A language change while the menu is hidden is skipped here and made up for by the next `Show`,
// which formats the text in the language current by then.
void UIMainMenu::ShowDailyBest() {
  Toolkit::TextWrapper* text = dailyBest.Get();
  const auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  const DailyRun* daily = TheDailyRun();
  // Written while hidden, the wrapper would look for its text before it can find it, once for
  // good; `Show` writes it.
  if (!text || !manager || !text->sceneObject().activeInHierarchy()) return;
  const std::optional<DailyBest> best = daily ? daily->Best() : std::nullopt;
  // A missing daily system and a day without a result look the same to the player: both show the
  // text for a new run.
  if (!best) {
    text->SetText(manager->LocalizeFormat("DAILY_NEW", {}));
    return;
  }
  // The order matters to the format: score first, then seconds. Dividing by 1000.0 keeps the
  // fraction, so 83450 ms becomes 83.45.
  const Toolkit::Localization::FormatArg args[] = {best->score, best->milliseconds / 1000.0};
  text->SetText(manager->LocalizeFormat("DAILY_BEST", args));
}

// The switches write straight to the settings; with no settings instance the change is dropped.
void UIMainMenu::ToggleVibrate(bool on) {
  if (AppSettings* settings = AppSettings::Instance()) settings->SetVibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
  if (AppSettings* settings = AppSettings::Instance()) settings->SetAudioEnabled(on);
}

void UIMainMenu::ToggleGhosts(bool on) { GhostRider::SetEnabled(on); }

void UIMainMenu::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "version", version);
  Engine::Field(v, "level", level);
  Engine::Field(v, "bestScore", bestScore);
  Engine::Field(v, "stars", stars);
  Engine::Field(v, "vibrationToggle", vibrationToggle);
  Engine::Field(v, "soundsToggle", soundsToggle);
  Engine::Field(v, "ghostsToggle", ghostsToggle);
  Engine::Field(v, "dailyBest", dailyBest);
}

void UIMainMenu::DeclareMethods(Engine::MethodList& m) {
  m.Add("StartGame", &UIMainMenu::StartGame);
  m.Add("StartDaily", &UIMainMenu::StartDaily);
  m.Add("ToggleVibrate", &UIMainMenu::ToggleVibrate);
  m.Add("ToggleAudio", &UIMainMenu::ToggleAudio);
  m.Add("ToggleGhosts", &UIMainMenu::ToggleGhosts);
}

}  // namespace Game
