#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Toolkit::Localization {

/// The player's language choice, kept across launches in the preference store. On creation it
/// puts the stored choice in place of the device's language, when a locale serves it; with no
/// choice stored, the device's language stays.
class RememberedLanguage final : public Engine::Behaviour {
  AIRTURN_OBJECT(RememberedLanguage, Engine::Behaviour)

 public:
  Engine::Ref<LocalizationManager> manager;  ///< authored
  std::string preferenceKey = "language";

  /// Makes `lang` current and stores it as the choice.
  void Choose(Engine::SystemLanguage lang);
  /// The stored choice, or Unknown when there is none (or it is not a language).
  Engine::SystemLanguage Stored() const;

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  bool Serves(Engine::SystemLanguage lang) const;
};

}  // namespace Toolkit::Localization
