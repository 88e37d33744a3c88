#include "game/ui/UIMainMenu.h"

#include "game/data/AppSettings.h"
#include "game/replay/GhostRider.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "toolkit/services/VersionUtils.h"

namespace Game {

void UIMainMenu::OnSetup() {
  UIMenu::OnSetup();
  if (Engine::UI::Toggle* t = ghostsToggle.Get()) t->SetIsOnWithoutNotify(GhostRider::Enabled());
  const AppSettings* settings = AppSettings::Instance();
  if (!settings) return;
  // Without notifying: the settings already hold these values, there is nothing to save.
  if (Engine::UI::Toggle* t = vibrationToggle.Get())
    t->SetIsOnWithoutNotify(settings->VibrationsEnabled());
  if (Engine::UI::Toggle* t = soundsToggle.Get()) t->SetIsOnWithoutNotify(settings->AudioEnabled());
}

void UIMainMenu::Show() {
  UIMenu::Show();
  if (Toolkit::TextWrapper* text = version.Get())
    if (const Toolkit::VersionData* data = Toolkit::VersionUtils::GetVersionData())
      text->SetText(data->GetVersionLongName());
  AppController* app = appController.Get();
  if (!app) return;
  if (auto* counter = bestScore.Get()) counter->Init(app->GetBestScore());
  if (auto* counter = stars.Get()) counter->Init(app->GetTotalStars());
  if (auto* counter = level.Get()) counter->Init(app->GetPlayerLevel() + 1);
}

void UIMainMenu::StartGame() {
  if (AppController* app = appController.Get())
    if (CoreController* core = app->coreGame.Get()) core->Go();
}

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
}

void UIMainMenu::DeclareMethods(Engine::MethodList& m) {
  m.Add("StartGame", &UIMainMenu::StartGame);
  m.Add("ToggleVibrate", &UIMainMenu::ToggleVibrate);
  m.Add("ToggleAudio", &UIMainMenu::ToggleAudio);
  m.Add("ToggleGhosts", &UIMainMenu::ToggleGhosts);
}

}  // namespace Game
