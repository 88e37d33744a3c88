/*
 * Turns language values into names and POSIX locale names into language values. Names come from
 * the reflected enumeration entries, while locales are matched by their language code against a
 * fixed table, with Chinese decided separately by region or script.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <utility>

namespace Engine {

std::string_view LanguageName(SystemLanguage language) {
  // The null pointer only selects the enumeration by its type.
  for (const EnumEntry& e : EnumEntries(static_cast<SystemLanguage*>(nullptr)))
    if (e.value == static_cast<int64_t>(language)) return e.name;
  return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  using enum SystemLanguage;
  // ISO 639-1 codes of the languages the enumeration names.
  static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 45> codes{{
      {"af", Afrikaans},     {"ar", Arabic},     {"eu", Basque},        {"be", Belarusian},
      {"bg", Bulgarian},     {"ca", Catalan},    {"cs", Czech},         {"da", Danish},
      {"nl", Dutch},         {"en", English},    {"et", Estonian},      {"fo", Faroese},
      {"fi", Finnish},       {"fr", French},     {"de", German},        {"el", Greek},
      {"he", Hebrew},        {"iw", Hebrew},     {"hu", Hungarian},     {"is", Icelandic},
      {"id", Indonesian},    {"in", Indonesian}, {"it", Italian},       {"ja", Japanese},
      {"ko", Korean},        {"lv", Latvian},    {"lt", Lithuanian},    {"nb", Norwegian},
      {"nn", Norwegian},     {"no", Norwegian},  {"pl", Polish},        {"pt", Portuguese},
      {"ro", Romanian},      {"ru", Russian},    {"sh", SerboCroatian}, {"sr", SerboCroatian},
      {"hr", SerboCroatian}, {"sk", Slovak},     {"sl", Slovenian},     {"es", Spanish},
      {"sv", Swedish},       {"th", Thai},       {"tr", Turkish},       {"uk", Ukrainian},
      {"vi", Vietnamese},
  }};
  // Cuts off region, encoding and modifier: "fr_FR.UTF-8" gives "fr". Without a separator the
  // whole name is the code, so "C" matches nothing below and ends as Unknown. The comparison is
  // case-sensitive.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  // Chinese is absent from the table because the code alone does not settle the script; the whole
  // locale is searched, so both "zh_TW" and "zh-Hant" give ChineseTraditional and a bare "zh"
  // gives ChineseSimplified.
  if (code == "zh") {
    // Traditional script for Taiwan, Hong Kong and Macau, simplified elsewhere.
    const bool traditional = locale.find("TW") != std::string_view::npos ||
                             locale.find("HK") != std::string_view::npos ||
                             locale.find("MO") != std::string_view::npos ||
                             locale.find("Hant") != std::string_view::npos;
    return traditional ? ChineseTraditional : ChineseSimplified;
  }
  for (const auto& [c, lang] : codes)
    if (c == code) return lang;
  return Unknown;
}

}  // namespace Engine
