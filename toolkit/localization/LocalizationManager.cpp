/*
 * Holds which locale is current and turns keys into texts through it. `SetLanguage` searches the
 * list, while `TestLocale` takes a locale directly; both store the choice before raising
 * `OnLangChanged`, so a listener that looks up a text gets the new one. `Localize` and
 * `LocalizeFormat` leave the work to `LocalizationUtils` and `CompositeFormat`, and until a locale
 * is current they give the marker for a missing one.
 */
#include "toolkit/localization/LocalizationManager.h"

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Toolkit::Localization {

void LocalizationManager::SetLanguage(Engine::SystemLanguage lang) {
  // Cleared before the list is checked, so a call that finds no locales also drops the earlier
  // choice, without raising the event.
  current_ = nullptr;
  const LocalesList* list = localesList.Get();
  if (!list || list->locales.empty()) {
    Engine::Log::Error("No locale defined", &sceneObject());
    return;
  }
  if (lang == Engine::SystemLanguage::Unknown) lang = Engine::Device::systemLanguage();
  for (const auto& locale : list->locales)
    if (locale && locale->language == lang) {
      current_ = locale;
      break;
    }
  if (!current_) {
    // The first entry is taken even if its reference is empty; then no locale is current, the log
    // says "none" and the event is still raised.
    current_ = list->locales.front();
    const LocaleDef* fallback = current_.Get();
    Engine::Log::Info(std::string("No specific locale found for language") +
                          std::string(Engine::LanguageName(lang)) + ". Using default : " +
                          std::string(fallback ? Engine::LanguageName(fallback->language) : "none"),
                      &sceneObject());
  }
  OnLangChanged.Invoke();
}

std::string LocalizationManager::Localize(const std::string& key) const {
  return LocalizationUtils::Localize(CurrentLocale(), key);
}

std::string LocalizationManager::LocalizeFormat(const std::string& key,
                                                std::span<const FormatArg> args) const {
  const std::string text = Localize(key);
  std::string out;
  const LocaleDef* locale = CurrentLocale();
  // After a failure `out` may hold half a text, so the unformatted one is returned instead.
  // Without a locale the default number marks apply.
  if (CompositeFormat(text, args, out, locale ? locale->numberStyle() : NumberStyle{})) return out;
  Engine::Log::Warning("Locale key " + key + " does not match the required format", &sceneObject());
  return text;
}

void LocalizationManager::TestLocale(LocaleDef* locale) {
  current_ = locale;
  OnLangChanged.Invoke();
}

void LocalizationManager::DrawDebug() {
  // ImGui calls need a current context, so without one nothing is drawn.
  if (!ImGui::GetCurrentContext()) return;
  const LocalesList* list = localesList.Get();
  ImGui::BeginGroup();
  ImGui::AlignTextToFramePadding();  // level with the buttons
  ImGui::TextUnformatted("Lang :");
  if (list) {
    for (std::size_t i = 0; i < list->locales.size(); ++i) {
      const LocaleDef* locale = list->locales[i].Get();
      if (!locale) continue;
      const bool current = locale == CurrentLocale();
      ImGui::SameLine();
      // The list index keeps the button ids distinct when two locales have the same code.
      ImGui::PushID(static_cast<int>(i));
      ImGui::PushStyleColor(ImGuiCol_Text, current ? ImVec4(0, 1, 0, 1) : ImVec4(1, 1, 1, 1));
      const bool pressed = ImGui::Button(locale->languageCode.c_str());
      ImGui::PopStyleColor();
      ImGui::PopID();
      if (pressed) SetLanguage(locale->language);
    }
  }
  ImGui::EndGroup();
  // The box around the row.
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  ImGui::GetWindowDrawList()->AddRect(ImVec2(lo.x - 4, lo.y - 4), ImVec2(hi.x + 4, hi.y + 4),
                                      ImGui::GetColorU32(ImGuiCol_Border));
}

void LocalizationManager::AwakeInstance() {
  // With `autoSetLang` off, no locale is current until `SetLanguage` or `TestLocale` is called.
  if (autoSetLang) SetLanguage(Engine::Device::systemLanguage());
}

void LocalizationManager::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "localesList", localesList);
  Engine::Field(v, "autoSetLang", autoSetLang);
  Engine::Field(v, "OnLangChanged", OnLangChanged);
}

void LocalizationManager::DeclareMethods(Engine::MethodList& m) {
  m.Add("SetLanguage", &LocalizationManager::SetLanguage);
}

}  // namespace Toolkit::Localization
