/*
 * Expands a format in one left-to-right pass: plain text is copied through, doubled braces become
 * single ones, and a placeholder is split into an argument index and a suffix that `AppendValue`
 * turns into text. Output is appended to `out` as it is produced, so a failure part-way leaves the
 * text written up to then.
 */
#include "toolkit/localization/CompositeFormat.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatText.h"

namespace Toolkit::Localization {
namespace {

bool ParseCount(std::string_view s, int& value, int fallback) {
  if (s.empty()) {
    value = fallback;
    return true;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check rejects trailing characters, as in "2x", and the range check rejects negative
  // counts, since `from_chars` accepts a minus sign for an int.
  return ec == std::errc() && end == s.data() + s.size() && value >= 0 && value <= 20;
}

void AppendGrouped(std::string& out, std::string_view digits, std::string_view separator) {
  // The leading group takes the one to three digits left over, so the rest splits into threes:
  // 1234567 has 7 % 3 = 1, giving "1", "234", "567". `digits` must carry no sign, which would be
  // counted as a digit.
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits.substr(0, first));
  for (std::size_t i = first; i < digits.size(); i += 3) {
    out.append(separator);
    out.append(digits.substr(i, 3));
  }
}

// "N", "F" and "D" with an optional count; an empty specifier writes the value plainly.
bool AppendValue(std::string& out, const FormatArg& arg, std::string_view suffix,
                 const NumberStyle& style) {
  if (arg.kind == FormatArg::Kind::String) {
    if (!suffix.empty()) return false;
    out.append(arg.s);
    return true;
  }
  char buf[64];
  if (suffix.empty()) {
    char* end = arg.kind == FormatArg::Kind::Int
                    ? std::to_chars(buf, buf + sizeof buf, arg.i).ptr
                    : Engine::WriteShortest(buf, buf + sizeof buf, arg.d);
    out.append(buf, end);
    return true;
  }
  const char kind = static_cast<char>(suffix[0] & ~0x20);  // upper case
  int count = 0;
  if (kind == 'D') {
    if (arg.kind != FormatArg::Kind::Int || !ParseCount(suffix.substr(1), count, 0)) return false;
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude does not fit an
    // int64_t.
    const uint64_t magnitude =
        arg.i < 0 ? 0 - static_cast<uint64_t>(arg.i) : static_cast<uint64_t>(arg.i);
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    if (arg.i < 0) out.push_back('-');
    // The padding counts digits only, not the sign: -7 with "D3" becomes "-007".
    for (auto n = static_cast<int>(r.ptr - buf); n < count; ++n) out.push_back('0');
    out.append(buf, r.ptr);
    return true;
  }
  if (kind != 'N' && kind != 'F') return false;
  if (!ParseCount(suffix.substr(1), count, 2)) return false;
  const double value = arg.kind == FormatArg::Kind::Int ? static_cast<double>(arg.i) : arg.d;
  char* end = Engine::WriteFixed(buf, buf + sizeof buf, std::fabs(value), count);
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  // The sign is decided on the rounded text, so -0.001 with "F2" gives "0.00" without a minus,
  // while -1.5 gives "-1.50".
  if (std::signbit(value) && text.find_first_not_of("0.") != std::string_view::npos)
    out.push_back('-');
  if (kind == 'N')
    AppendGrouped(out, whole, style.groupSeparator);
  else
    out.append(whole);
  if (dot != std::string_view::npos) {
    out.append(style.decimalSeparator);
    out.append(text.substr(dot + 1));
  }
  return true;
}

}  // namespace

bool CompositeFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
                     const NumberStyle& style) {
  out.clear();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    // Doubled braces are tested before a placeholder is looked for, so "{{0}}" comes out as the
    // literal "{0}".
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) return false;
    // For "{0:N0}" this is "0:N0", split into index "0" and suffix "N0"; "{0:}" has an empty
    // suffix and acts like "{0}".
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const std::size_t colon = inside.find(':');
    const std::string_view index = inside.substr(0, colon);
    const std::string_view suffix =
        colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
    if (index.empty() || ec != std::errc() || end != index.data() + index.size() ||
        n >= args.size())
      return false;
    if (!AppendValue(out, args[n], suffix, style)) return false;
    i = close;
  }
  return true;
}

}  // namespace Toolkit::Localization
