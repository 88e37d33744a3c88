#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Toolkit::Localization {

/// One argument of a composite format: a whole number, a real number or a text.
struct FormatArg {
  enum class Kind { Int, Real, String };
  Kind kind = Kind::Int;
  int64_t i = 0;
  double d = 0;
  std::string_view s;

  FormatArg(int64_t value) : kind(Kind::Int), i(value) {}
  FormatArg(int value) : kind(Kind::Int), i(value) {}
  FormatArg(double value) : kind(Kind::Real), d(value) {}
  FormatArg(std::string_view value) : kind(Kind::String), s(value) {}
  FormatArg(const char* value) : kind(Kind::String), s(value) {}
  FormatArg(const std::string& value) : kind(Kind::String), s(value) {}
};

/// How a language writes numbers: the mark between groups of thousands and the decimal mark.
struct NumberStyle {
  std::string_view groupSeparator = ",";
  std::string_view decimalSeparator = ".";
};

/// Fills a composite format into `out` (replacing it): "{0}", "{1}", … stand for the arguments;
/// after a colon a number format may follow: "N" with grouping ("{0:N0}" gives 1,234,567),
/// "F" with fixed decimals ("{0:F2}" gives 3.50), "D" with zero padding ("{0:D3}" gives 007);
/// "N" and "F" write their marks as `style` says (the defaults above);
/// "{{" and "}}" are literal braces. Returns false, leaving `out` unspecified, when the format
/// is malformed (a lone brace, a bad index or format) or names an argument that is not given.
/// Writes into `out`'s existing capacity where it can.
bool CompositeFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
                     const NumberStyle& style = {});

}  // namespace Toolkit::Localization
