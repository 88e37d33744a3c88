#include "toolkit/persistence/JsonString.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Toolkit::Persistence {
namespace {

// For each ASCII byte: 0 when written as it is, else the letter after the backslash ('u' for the
// control characters without a short escape).
constexpr std::array<char, 0x80> kEscape = [] {
  std::array<char, 0x80> e{};
  for (std::size_t c = 0; c < 0x20; ++c) e[c] = 'u';
  e['\b'] = 'b';
  e['\f'] = 'f';
  e['\n'] = 'n';
  e['\r'] = 'r';
  e['\t'] = 't';
  e['"'] = '"';
  e['\\'] = '\\';
  return e;
}();

struct Utf8Unit {
  std::size_t length;  // of the sequence, or of its maximal ill-formed prefix
  bool wellFormed;
};

// The sequence starting at s[i] (a byte of 0x80 or above), checked against the well-formed byte
// ranges of UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Utf8Unit ReadUtf8(std::string_view s, std::size_t i) {
  const auto lead = static_cast<uint8_t>(s[i]);
  std::size_t length = 0;
  uint8_t lo = 0x80;
  uint8_t hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k == s.size()) return {k, false};
    const auto next = static_cast<uint8_t>(s[i + k]);
    if (next < lo || next > hi) return {k, false};
    lo = 0x80;
    hi = 0xBF;
  }
  return {length, true};
}

void AppendEscape(std::string& out, uint8_t c, char letter) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (letter == 'u') {
    const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
    out.append(u, sizeof u);
  } else {
    const char pair[] = {'\\', letter};
    out.append(pair, sizeof pair);
  }
}

}  // namespace

bool AppendJsonString(std::string& out, std::string_view s) {
  bool wellFormed = true;
  out += '"';
  std::size_t pending = 0;  // first byte not yet appended; bytes written as they are go in runs
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) {
      if (kEscape[c] != 0) {
        out.append(s.data() + pending, i - pending);
        AppendEscape(out, c, kEscape[c]);
        pending = i + 1;
      }
      ++i;
      continue;
    }
    const Utf8Unit unit = ReadUtf8(s, i);
    if (!unit.wellFormed) {
      out.append(s.data() + pending, i - pending);
      out += "\xEF\xBF\xBD";
      pending = i + unit.length;
      wellFormed = false;
    }
    i += unit.length;
  }
  out.append(s.data() + pending, s.size() - pending);
  out += '"';
  return wellFormed;
}

}  // namespace Toolkit::Persistence
