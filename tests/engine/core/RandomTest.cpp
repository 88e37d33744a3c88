// The engine's global random source.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <utility>

#include "engine/core/Random.h"

namespace Engine {
namespace {

TEST(Random, IntegerRangeIncludesBothEnds) {
  Random::Seed(7);
  std::set<int> seen;
  // With six possible values, the chance that 2000 draws miss a given one is (5/6)^2000,
  // practically nil. The set therefore shows both that the ends are reached and that nothing lies
  // outside.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
  for (int i = 0; i < 100; ++i) {
    const int x = Random::Range(3, -2);  // either order
    EXPECT_TRUE(x >= -2 && x <= 3) << x;
  }
  EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
  Random::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    const float x = Random::Range(-1.5f, 2.5f);
    // The upper end is allowed as well, so callers may not count on a half-open range.
    EXPECT_TRUE(x >= -1.5f && x <= 2.5f) << x;
    const float v = Random::Value();
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
  }
}

TEST(Random, SameSeedRepeatsTheSequence) {
  // Mixes whole numbers, floats and rotations, so any kind of draw not fully determined by the
  // seed would break the repeat. Whole numbers up to 1000 fit a float exactly.
  const auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(0.0f, 1.0f));
      const glm::quat q = Random::Rotation();
      out.insert(out.end(), {q.w, q.x, q.y, q.z});
    }
    return out;
  };
  Random::Seed(1234);
  const auto first = draw();
  Random::Seed(1234);
  EXPECT_EQ(draw(), first);
  Random::Seed(1235);
  EXPECT_NE(draw(), first);
}

TEST(Random, RotationsAreUnitAndSpread) {
  Random::Seed(99);
  glm::vec3 meanForward(0.0f);
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const glm::quat q = Random::Rotation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    meanForward += q * glm::vec3(0, 0, 1);
  }
  // Uniform over all orientations: the mean forward axis is near zero.
  EXPECT_LT(glm::length(meanForward / static_cast<float>(n)), 0.05f);
}

}  // namespace
}  // namespace Engine

#if defined(__GLIBCXX__)
// The draws are libstdc++'s, written out so that the browser build's libc++ draws the same: the
// desktop must keep drawing exactly what <random> drew, level for level.
namespace Engine {
namespace {

TEST(Random, DrawsWhatLibstdcxxDistributionsDraw) {
  // Includes a single value, a range of 2^30 + 1 values, and the full int range, whose 2^32 values
  // are one more than a 32-bit count can hold.
  const std::pair<int, int> ranges[] = {{0, 1},
                                        {-5, 5},
                                        {7, 7},
                                        {0, 99},
                                        {0, 1 << 30},
                                        {-1000, 0},
                                        {0, INT32_MAX - 1},
                                        {INT32_MIN, INT32_MAX},
                                        {INT32_MIN, 0}};
  for (uint32_t seed : {1u, 5u, 123456789u}) {
    Random::Seed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 2000; ++i) {
      const auto [lo, hi] = ranges[i % std::size(ranges)];
      // Both kinds of draw share one reference generator, so using up a different amount of raw
      // output would shift every later draw. ASSERT stops at the first mismatch for that reason.
      ASSERT_EQ(Random::Range(lo, hi), std::uniform_int_distribution<int>(lo, hi)(reference))
          << seed << " " << lo << ".." << hi << " draw " << i;
      ASSERT_EQ(Random::Value(), std::uniform_real_distribution<float>(0.0f, 1.0f)(reference))
          << seed << " draw " << i;
    }
  }
}
}  // namespace
}  // namespace Engine
#endif
