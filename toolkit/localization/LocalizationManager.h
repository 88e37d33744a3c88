#pragma once
#include <span>
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "toolkit/core/UniqueInstance.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/localization/LocalesList.h"

namespace Toolkit::Localization {

/// Picks the current locale from a language (falling back to the first locale) and tells texts
/// to refresh through `OnLangChanged`. One per scene.
class LocalizationManager final : public UniqueInstance<LocalizationManager> {
  AIRTURN_OBJECT(LocalizationManager, UniqueInstance<LocalizationManager>)

 public:
  Engine::Ref<LocalesList> localesList;
  bool autoSetLang = false;
  Engine::EventList<> OnLangChanged;

  /// The locale lookups use; none until a language is chosen.
  LocaleDef* CurrentLocale() const { return current_.Get(); }

  /// Makes current the first locale of `lang` (the device's language for Unknown), or the first
  /// locale, and raises `OnLangChanged`; with no locales at all, logs an error and leaves none.
  void SetLanguage(Engine::SystemLanguage lang);
  std::string Localize(const std::string& key) const;
  /// Localises `key` and fills its placeholders with `args`; a text that does not work as a
  /// format is logged and returned as it is.
  std::string LocalizeFormat(const std::string& key, std::span<const FormatArg> args) const;
  /// Makes `locale` current, without any lookup, and raises `OnLangChanged`.
  void TestLocale(LocaleDef* locale);
  /// A row of the debug GUI: "Lang :" and a button per locale, the current one in green.
  void DrawDebug();

  void AwakeInstance() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  Engine::Ref<LocaleDef> current_;
};

}  // namespace Toolkit::Localization
