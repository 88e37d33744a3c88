// The browser build has no floating-point charconv; these texts must match the desktop's
// std::to_chars / std::from_chars byte for byte, or numbers would read differently there.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/FloatText.h"

namespace Engine {
namespace {

std::string Shortest(double v) {
  char buf[64];
  return {buf, WriteShortest(buf, buf + sizeof buf, v)};
}

// std::to_chars writes no terminating zero; it reports the end through ptr, so the string is built
// from the range between buf and ptr.
std::string StdShortest(double v) {
  // The longest shortest-form double takes 24 characters, as -2.2250738585072014e-308 does, so 64
  // leave ample room.
  char buf[64];
  return {buf, std::to_chars(buf, buf + sizeof buf, v).ptr};
}

std::string Fixed(double v, int decimals) {
  // Fixed layout writes out the whole integer part: the largest double has 309 digits there, and a
  // sign, a point and 20 decimals bring it to 331 characters.
  char buf[400];
  return {buf, WriteFixed(buf, buf + sizeof buf, v, decimals)};
}

std::string StdFixed(double v, int decimals) {
  char buf[400];
  return {buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr};
}

// Copies the bit pattern unchanged, where a cast would convert the number: 0x3FF0000000000000
// becomes 1.0, not about 4.6e18. memcpy also avoids the undefined behaviour of reading through a
// pointer of another type.
double FromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The layouts std::to_chars picks between, at the points where its choice turns.
TEST(FloatText, ShortestMatchesToCharsAtTheLayoutBoundaries) {
  // to_chars takes the shorter of the fixed and scientific layouts, and fixed on a tie. 10000 and
  // 1e+04 both take 5 characters, so fixed wins; 100000 takes 6 against 5 for 1e+05, so scientific
  // does. Likewise 0.001 stays fixed while 1e-4 becomes 1e-04. The last entry, 2^53 + 1, has no
  // double of its own and is stored as 9007199254740992.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          0.1,
                          100.0,
                          1000.0,
                          10000.0,
                          100000.0,
                          123456.0,
                          1e15,
                          1e16,
                          1e20,
                          1.5e20,
                          1e21,
                          1e22,
                          1e100,
                          1e-5,
                          1e-4,
                          0.001,
                          0.00012,
                          1.2e-7,
                          5e-324,
                          1e308,
                          std::numeric_limits<double>::max(),
                          2.5,
                          0.3,
                          1.0 / 3,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          123.456,
                          9007199254740993.0};
  for (double v : cases) EXPECT_EQ(Shortest(v), StdShortest(v)) << v;
  // The standard leaves the details of a NaN's spelling to the library, so this one is held to a
  // literal text.
  EXPECT_EQ(Shortest(std::nan("")), "nan");
}

TEST(FloatText, ShortestMatchesToCharsOnRandomDoubles) {
  // A constant seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> plain(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    // Raw bit patterns spread over the whole exponent range, subnormals included, which a uniform
    // distribution would hardly reach. Patterns that are NaN are skipped.
    const double any = FromBits(rng());
    if (!std::isnan(any)) {
      ASSERT_EQ(Shortest(any), StdShortest(any)) << any;
    }
    const double v = plain(rng);
    ASSERT_EQ(Shortest(v), StdShortest(v)) << v;
    // Whole numbers and short decimals, as scores and sizes are.
    const double round = std::round(v) / std::pow(10.0, static_cast<int>(rng() % 8));
    // The divisor runs from 1 to 10^7: a v of 123456.7 rounds to 123457 and, divided by 10^3, is
    // tested as 123.457.
    ASSERT_EQ(Shortest(round), StdShortest(round)) << round;
  }
}

TEST(FloatText, FixedMatchesToCharsIncludingTies) {
  // 0.5, 1.5, 2.5 and 0.125 are exact in binary, so they are true ties and go to the even digit:
  // 2.5 with no decimals gives 2, and 0.125 with two gives 0.12. 1.005 and 2.675 only look like
  // ties, since their stored values lie just below. 1e21 is too large for a 64-bit integer.
  const double cases[] = {0.0,    -0.0,  0.5,         1.5,    2.5,  0.125,
                          1.005,  2.675, 1234567.891, -0.004, 1e21, 123456789012345678.0,
                          5e-324, 0.1};
  for (double v : cases)
    for (int d : {0, 1, 2, 3, 6, 20}) EXPECT_EQ(Fixed(v, d), StdFixed(v, d)) << v << " " << d;
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> dist(-1e7, 1e7);
  for (int i = 0; i < 5000; ++i) {
    const double v = dist(rng);
    const int d = static_cast<int>(rng() % 8);
    ASSERT_EQ(Fixed(v, d), StdFixed(v, d)) << v << " " << d;
  }
}

// Accepted and refused as std::from_chars over the whole text, with the same value.
TEST(FloatText, ParseAcceptsWhatFromCharsAcceptsWhole) {
  // from_chars takes no leading plus or space, and no 0x prefix: it reads the 0 of 0x10 and stops
  // at the x. 1e39 and 1e-50 are out of range for float but not for double. The 39-digit number
  // lies exactly halfway between the largest float and 2^128, where rounding turns into overflow.
  const char* cases[] = {"1",
                         "-1.5",
                         "0.25",
                         ".5",
                         "5.",
                         "2e3",
                         "2E-3",
                         "1e+2",
                         "inf",
                         "-INF",
                         "nan",
                         "",
                         "-",
                         ".",
                         "e5",
                         "1e",
                         "1e+",
                         "+1",
                         " 1",
                         "1 ",
                         "0x10",
                         "1.2.3",
                         "1,5",
                         "12%",
                         "1e39",
                         "1e-50",
                         "3.4028235e38",
                         "340282356779733661637539395458142568448",
                         "0.1000000000000000055511151231257827"};
  for (const char* text : cases) {
    const std::string_view s(text);
    // No case has the value -7, so an accepted parse that leaves got unwritten shows up as a
    // mismatch.
    float want = -7, got = -7;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), want);
    // from_chars succeeds on a valid prefix, so the end is compared too: 12% yields 12 but stops
    // before the percent sign, which counts as refused.
    const bool stdOk = ec == std::errc() && end == s.data() + s.size();
    EXPECT_EQ(ParseFloat(s, got), stdOk) << text;
    // A NaN is unequal even to itself, so for that text only the acceptance is compared.
    if (stdOk && !std::isnan(want)) {
      EXPECT_EQ(got, want) << text;
    }
    // The type of the output variable selects the precision, so the double run needs its own
    // expected result: 1e39 is refused above and accepted here.
    double want64 = -7, got64 = -7;
    const auto [end64, ec64] = std::from_chars(s.data(), s.data() + s.size(), want64);
    const bool stdOk64 = ec64 == std::errc() && end64 == s.data() + s.size();
    EXPECT_EQ(ParseFloat(s, got64), stdOk64) << text;
    if (stdOk64 && !std::isnan(want64)) {
      EXPECT_EQ(got64, want64) << text;
    }
  }
}

}  // namespace
}  // namespace Engine
