/*
 * Looks up the text of a key and hands it to the text wrapper. `Awake` finds the wrapper, then
 * `Start` shows the first text and subscribes to `OnLangChanged`. From then on that event and
 * `ChangeKey` both lead back to `ApplyLocalization`.
 */
#include "toolkit/localization/LocalizedText.h"

#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Toolkit::Localization {

void LocalizedText::ChangeKey(const std::string& newKey) {
  key = newKey;
  ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
  if (key.empty()) {
    SetText(std::string(LocalizationUtils::empty));
    return;
  }
  const LocalizationManager* manager = LocalizationManager::Instance();
  // Without a manager the lookup gets a null locale and gives its marker; `scratch_` keeps its
  // storage from one refresh to the next.
  LocalizationUtils::Localize(manager ? manager->CurrentLocale() : nullptr, key, scratch_);
  SetText(scratch_);
}

void LocalizedText::SetText(const std::string& content) {
  if (TextWrapper* t = text.Get()) t->SetText(content);
}

void LocalizedText::Awake() { text = GetComponent<TextWrapper>(); }

void LocalizedText::Start() {
  // A language chosen before this point raises no further event, so the first text has to be
  // applied here.
  ApplyLocalization();
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->OnLangChanged.AddListener([this] { ApplyLocalization(); }, this);
}

void LocalizedText::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "key", key);
}

void LocalizedText::DeclareMethods(Engine::MethodList& m) {
  m.Add("ChangeKey", &LocalizedText::ChangeKey);
  m.Add("ApplyLocalization", &LocalizedText::ApplyLocalization);
  m.Add("SetText", &LocalizedText::SetText);
}

}  // namespace Toolkit::Localization
