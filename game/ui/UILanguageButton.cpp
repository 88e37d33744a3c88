/*
 * Ties a button to one language: a click goes to the shared language memory, and the background
 * colour follows the localization manager's current locale. The click itself does not recolour
 * anything; `Refresh` runs at the start and on each language change, so the buttons for other
 * languages update too.
 */
#include "game/ui/UILanguageButton.h"

#include "toolkit/localization/LocalizationManager.h"

namespace Game {

using Toolkit::Localization::LocalizationManager;

void UILanguageButton::Choose() {
  if (Toolkit::Localization::RememberedLanguage* m = memory.Get()) m->Choose(language);
}

// False as well when there is no manager or no current locale, which leaves the button in
// `otherColor`.
bool UILanguageButton::IsCurrent() const {
  const LocalizationManager* manager = LocalizationManager::Instance();
  const auto* locale = manager ? manager->CurrentLocale() : nullptr;
  return locale && locale->language == language;
}

void UILanguageButton::Refresh() {
  if (Engine::UI::Image* image = background.Get())
    image->color = IsCurrent() ? currentColor : otherColor;
}

void UILanguageButton::Start() {
  // The event reports only later changes, so the first colour is set here.
  Refresh();
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->OnLangChanged.AddListener([this] { Refresh(); }, this);
}

void UILanguageButton::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "language", language);
  Engine::Field(v, "memory", memory);
  Engine::Field(v, "background", background);
  Engine::Field(v, "currentColor", currentColor);
  Engine::Field(v, "otherColor", otherColor);
}

void UILanguageButton::DeclareMethods(Engine::MethodList& m) {
  m.Add("Choose", &UILanguageButton::Choose);
}

}  // namespace Game
