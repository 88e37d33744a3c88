/*
 * Tries the cases in a fixed order: empty key, no locale, text found, key not found. As the empty
 * key comes first, it gives an empty text even without a locale. The returning overload wraps the
 * one that fills `out`.
 */
#include "toolkit/localization/LocalizationUtils.h"

#include "toolkit/localization/LocaleDef.h"

namespace Toolkit::Localization {

void LocalizationUtils::Localize(const LocaleDef* locale, const std::string& key,
                                 std::string& out) {
  if (key.empty()) {
    out.clear();
    return;
  }
  if (!locale) {
    out.assign(noLocale);
    return;
  }
  if (const std::string* text = locale->keys.Find(key)) {
    out.assign(*text);
    return;
  }
  out.assign("#");
  out.append(key);
  out.push_back('#');
}

std::string LocalizationUtils::Localize(const LocaleDef* locale, const std::string& key) {
  std::string out;
  Localize(locale, key, out);
  return out;
}

}  // namespace Toolkit::Localization
