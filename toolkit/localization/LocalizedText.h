#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/TextWrapper.h"

namespace Toolkit::Localization {

/// Shows a localised key through the text wrapper on its object, refreshed on every language
/// change from its first frame on. An empty key shows nothing.
class LocalizedText final : public Engine::Behaviour {
  AIRTURN_OBJECT(LocalizedText, Engine::Behaviour)

 public:
  std::string key;
  Engine::Ref<TextWrapper> text;

  /// Stores the key and refreshes.
  void ChangeKey(const std::string& newKey);
  /// Shows the current locale's text for the key.
  void ApplyLocalization();
  /// Writes `content` to the text wrapper, if there is one.
  void SetText(const std::string& content);

  void Awake() override;
  void Start() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  std::string scratch_;
};

}  // namespace Toolkit::Localization
