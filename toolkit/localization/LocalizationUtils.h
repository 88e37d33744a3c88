#pragma once
#include <string>
#include <string_view>

namespace Toolkit::Localization {

class LocaleDef;

/// The lookup with its visible markers.
struct LocalizationUtils {
  /// What a lookup gives when there is no locale.
  static constexpr std::string_view noLocale = "#####";
  static constexpr std::string_view empty = "";

  /// The text for `key` in `locale`: empty for an empty key, "#####" without a locale, the key
  /// between # signs ("#abc#") when the locale lacks it.
  static std::string Localize(const LocaleDef* locale, const std::string& key);
  /// The same into `out`, reusing its storage.
  static void Localize(const LocaleDef* locale, const std::string& key, std::string& out);
};

}  // namespace Toolkit::Localization
