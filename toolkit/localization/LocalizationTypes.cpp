/*
 * Adds the localisation data assets and then the components to the engine's type registry in one
 * call; a further type that asset files are to name gets its own line here.
 */
#include "toolkit/localization/LocalizationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/localization/RememberedLanguage.h"

namespace Toolkit::Localization {

void RegisterLocalizationTypes() {
  Engine::TypeRegistry::Register<LocaleDef>();
  Engine::TypeRegistry::Register<LocalesList>();
  Engine::TypeRegistry::Register<LocalizationManager>();
  Engine::TypeRegistry::Register<LocalizedText>();
  Engine::TypeRegistry::Register<RememberedLanguage>();
}

}  // namespace Toolkit::Localization
