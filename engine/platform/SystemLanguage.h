#pragma once
#include <string_view>

#include "engine/reflect/Enum.h"

namespace Engine {

/// The system-language enumeration of the platform, a 32-bit value; the value names are their
/// text form in log lines. Unknown (42) means the language could not be determined.
enum class SystemLanguage : int32_t {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};
AIRTURN_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
             Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek,
             Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
             Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
             Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
             ChineseTraditional, Unknown)

/// The value's name ("English"), or "Unknown" for a value outside the enumeration.
std::string_view LanguageName(SystemLanguage language);

/// The language of a POSIX locale name such as "fr_FR.UTF-8", "pt_BR", "zh_TW" or "C".
SystemLanguage LanguageFromLocale(std::string_view locale);

}  // namespace Engine
