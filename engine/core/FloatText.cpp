/*
 * Converts floating-point numbers to text and back. Writing takes the shortest digits from {fmt},
 * splits them into sign, significant digits and decimal exponent, and lays them out again in fixed
 * or scientific form. Reading checks the whole text against a grammar before strtof or strtod
 * converts it, because those two accept more than the callers may pass.
 */
#include "engine/core/FloatText.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace Engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Setting bit 0x20 lowers an ASCII letter, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != b[i]) return false;
  return true;
}

// The grammar std::from_chars accepts in its general format, less what the callers never meet
// ("nan(...)"): "-"? (digits ("." digits?)? | "." digits) ([eE] [+-]? digits)?, or inf/nan.
bool IsDecimal(std::string_view t) {
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  if (EqualsNoCase(t, "inf") || EqualsNoCase(t, "infinity") || EqualsNoCase(t, "nan")) return true;
  std::size_t i = 0, digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i == t.size()) return true;
  if ((t[i] | 0x20) != 'e') return false;
  if (++i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::size_t exponentStart = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  // The exponent needs a digit of its own and nothing may follow: "2e3" passes, "2e+" and "2e3x"
  // do not.
  return i > exponentStart && i == t.size();
}

template <class T, class Convert>
bool Parse(std::string_view text, T& out, Convert convert) {
  // strtof and strtod would skip leading spaces, take "+1" or "0x10" and stop quietly at trailing
  // text, so the grammar decides first.
  if (!IsDecimal(text)) return false;
  // The program keeps the "C" locale, so strtod reads '.' as the point, as from_chars does.
  const std::string copy(text);
  errno = 0;
  const T value = convert(copy.c_str());
  // errno had to be cleared first, as a successful conversion leaves an old value in place. On
  // failure out is not touched.
  if (errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace

char* WriteShortest(char* first, char* last, double value) {
  // {fmt} writes the shortest digits; the layout is then chosen as std::to_chars chooses it.
  char raw[40];
  const auto written = fmt::format_to_n(raw, sizeof raw, "{}", value).out;
  std::string_view text(raw, static_cast<std::size_t>(written - raw));
  std::string out;
  if (!text.empty() && text[0] == '-') {
    out.push_back('-');
    text.remove_prefix(1);
  }
  if (text.empty() || !IsDigit(text[0])) {  // inf, nan
    out.append(text);
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", out).out;
  }
  // Significant digits and the decimal exponent of the first of them.
  std::string digits;
  int exponent = 0;
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  // Without a point, npos becomes -1 here and the point is taken to stand after the last digit.
  int pointAt = static_cast<int>(mantissa.find('.'));
  if (pointAt < 0) pointAt = static_cast<int>(mantissa.size());
  int firstSignificant = -1;
  for (int i = 0; i < static_cast<int>(mantissa.size()); ++i) {
    if (mantissa[i] == '.') continue;
    if (firstSignificant < 0 && mantissa[i] == '0') continue;
    if (firstSignificant < 0) firstSignificant = i;
    digits.push_back(mantissa[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Only a zero has no significant digits; its sign is already in out, so negative zero gives
  // "-0".
  if (digits.empty()) {
    out.push_back('0');
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", out).out;
  }
  // "250" has its point at 3 and first digit at 0, giving 2; "0.00123" has them at 1 and 4, giving
  // -3.
  exponent =
      firstSignificant < pointAt ? pointAt - firstSignificant - 1 : pointAt - firstSignificant;
  if (e != std::string_view::npos)
    exponent += static_cast<int>(std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10));

  const int n = static_cast<int>(digits.size());
  const int fixedLength = exponent >= n - 1 ? exponent + 1
                          : exponent >= 0   ? n + 1
                                            : 1 - exponent + n;
  const int absExponent = exponent < 0 ? -exponent : exponent;
  // 100000 needs six characters fixed but five as "1e+05"; 0.001 needs five either way and stays
  // fixed. The sign would add the same to both, so neither length counts it.
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
  if (fixedLength <= scientificLength) {
    // The assignment below replaces a '-' already in out; formatting value itself writes it again.
    if (exponent >= n - 1) {
      // A whole number is written with its exact digits, as std::to_chars writes it, not with
      // zeros after the shortest ones ("1428547813435902208", not "...200").
      out = fmt::format("{:.0f}", value);
    } else if (exponent >= 0) {
      out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
      out.push_back('.');
      out.append(digits, static_cast<std::size_t>(exponent + 1));
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', absExponent);
  }
  // Writing stops at last and adds no terminating null, so the text ends at the returned pointer.
  return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", out).out;
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
  return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{:.{}f}", value, decimals)
      .out;
}

// strtof rounds straight to float; going through double could round twice.
bool ParseFloat(std::string_view text, float& out) {
  return Parse(text, out, [](const char* s) { return std::strtof(s, nullptr); });
}

bool ParseFloat(std::string_view text, double& out) {
  return Parse(text, out, [](const char* s) { return std::strtod(s, nullptr); });
}

}  // namespace Engine
