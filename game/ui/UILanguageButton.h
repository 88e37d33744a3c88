#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/reflect/Color.h"
#include "engine/ui/Image.h"
#include "toolkit/localization/RememberedLanguage.h"

namespace Game {

/// One language of the main menu's choice: a click makes it current and remembers it; its
/// background stands out while its language is current.
class UILanguageButton final : public Engine::Behaviour {
  AIRTURN_OBJECT(UILanguageButton, Engine::Behaviour)

 public:
  Engine::SystemLanguage language = Engine::SystemLanguage::English;
  Engine::Ref<Toolkit::Localization::RememberedLanguage> memory;
  Engine::Ref<Engine::UI::Image> background;
  Engine::Color currentColor;
  Engine::Color otherColor;

  void Choose();
  /// Whether the current locale serves `language`.
  bool IsCurrent() const;

  void Start() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void Refresh();
};

}  // namespace Game
