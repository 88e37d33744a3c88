#include "toolkit/localization/RememberedLanguage.h"

#include <cstdint>

#include "engine/platform/Preferences.h"

namespace Toolkit::Localization {

using Engine::SystemLanguage;

void RememberedLanguage::Choose(SystemLanguage lang) {
  if (LocalizationManager* m = manager.Get()) m->SetLanguage(lang);
  Engine::Preferences::SetInt(preferenceKey, static_cast<int32_t>(lang));
}

SystemLanguage RememberedLanguage::Stored() const {
  constexpr int32_t none = static_cast<int32_t>(SystemLanguage::Unknown);
  const int32_t stored = Engine::Preferences::GetInt(preferenceKey, none);
  // A value from another build, or edited by hand, is no choice.
  return stored >= 0 && stored < none ? static_cast<SystemLanguage>(stored)
                                      : SystemLanguage::Unknown;
}

bool RememberedLanguage::Serves(SystemLanguage lang) const {
  const LocalizationManager* m = manager.Get();
  const LocalesList* list = m ? m->localesList.Get() : nullptr;
  if (!list) return false;
  for (const auto& locale : list->locales)
    if (locale && locale->language == lang) return true;
  return false;
}

void RememberedLanguage::Awake() {
  const SystemLanguage lang = Stored();
  // A stored language no locale serves would fall back to the first locale, over the device's.
  if (lang != SystemLanguage::Unknown && Serves(lang)) manager->SetLanguage(lang);
}

void RememberedLanguage::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "manager", manager);
  Engine::Field(v, "preferenceKey", preferenceKey);
}

}  // namespace Toolkit::Localization
