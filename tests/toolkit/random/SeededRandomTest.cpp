/*
 * Pins the generator's output to fixed numbers and checks how Next, NextDouble and the range form
 * of Next draw on one shared stream. Twin generators built from equal seeds show how many samples
 * a call uses: after a call on one, the other is advanced by hand until both agree again.
 * Reference samples guard the sequence itself, since a changed constant would still leave twins in
 * step. Further checks cover extreme seeds and empty, reversed and wide ranges.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "toolkit/random/SeededRandom.h"

namespace Toolkit::Random {
namespace {

struct Vector {
  int32_t seed;
  std::array<int32_t, 5> samples;
};

TEST(SeededRandom, MatchesReferenceSamples) {
  const Vector vectors[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
  };
  for (const Vector& v : vectors) {
    SeededRandom g(v.seed);
    for (int32_t expected : v.samples) EXPECT_EQ(g.Next(), expected) << "seed " << v.seed;
  }
}

TEST(SeededRandom, SeedSignIsIgnoredAndEqualSeedsAgree) {
  SeededRandom a(5), b(-5), c(5);
  for (int i = 0; i < 100; ++i) {
    const int32_t x = a.Next();
    EXPECT_EQ(b.Next(), x);
    EXPECT_EQ(c.Next(), x);
  }
}

TEST(SeededRandom, ExtremeSeedsStayInRange) {
  // The most negative seed takes the path of MBIG; both extremes overflow while mixing.
  for (int32_t seed : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                       std::numeric_limits<int32_t>::min() + 1}) {
    SeededRandom g(seed);
    for (int i = 0; i < 1000; ++i) {
      const int32_t x = g.Next();
      ASSERT_GE(x, 0) << seed;
      ASSERT_LT(x, SeededRandom::MBIG) << seed;
    }
  }
  SeededRandom minSeed(std::numeric_limits<int32_t>::min()), maxSeed(SeededRandom::MBIG);
  EXPECT_EQ(minSeed.Next(), maxSeed.Next());
}

TEST(SeededRandom, DoubleAndRangeDeriveFromOneSample) {
  SeededRandom g(42), twin(42);
  EXPECT_EQ(g.NextDouble(), twin.Next() * (1.0 / SeededRandom::MBIG));
  // The double comes from a temporary copy, so twin itself stays one sample behind until its own
  // Next() below brings it level with g.
  const double d = SeededRandom(twin).NextDouble();
  EXPECT_EQ(g.Next(10, 20), 10 + static_cast<int32_t>(d * 10));
  twin.Next();
  EXPECT_EQ(g.Next(), twin.Next());
}

TEST(SeededRandom, RangeBoundsAndWideRanges) {
  SeededRandom g(7);
  for (int i = 0; i < 2000; ++i) {
    const int32_t x = g.Next(-3, 4);
    ASSERT_GE(x, -3);
    ASSERT_LT(x, 4);
  }
  EXPECT_EQ(g.Next(5, 5), 5);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here, 2^32 - 1, does not fit in int32_t; a plain signed subtraction would
    // overflow.
    const int32_t x =
        g.Next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    ASSERT_LT(x, std::numeric_limits<int32_t>::max());
    (x < 0 ? sawNegative : sawPositive) = true;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(SeededRandom, WideRangeTakesTwoSamples) {
  SeededRandom g(3), twin(3);
  // The width is 2147483647 + 10 = 2147483657, past INT32_MAX, which is what makes this call use
  // two samples.
  g.Next(-10, std::numeric_limits<int32_t>::max());
  twin.Next();
  twin.Next();
  EXPECT_EQ(g.Next(), twin.Next());
}

TEST(SeededRandom, AnUpsideDownRangeIsLoggedAndGivesItsMinimum) {
  Engine::LogCapture log;
  SeededRandom g(7);
  EXPECT_EQ(g.Next(10, 3), 10);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_EQ(g.Next(3, 3), 3);  // an empty range is no mistake
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Toolkit::Random
