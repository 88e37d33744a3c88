// The engine's global random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace Engine {
namespace {

TEST(Random, IntegerRangeIncludesBothEnds) {
  Random::Seed(7);
  std::set<int> seen;
  // With six possible values, 2000 draws miss one of them with negligible chance, and the fixed
  // seed makes the outcome repeatable.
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
    EXPECT_TRUE(x >= -1.5f && x <= 2.5f) << x;
    const float v = Random::Value();
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
  }
}

TEST(Random, SameSeedRepeatsTheSequence) {
  // Mixes whole numbers, floats and rotations, so one comparison covers the three kinds of draw in
  // sequence. Each round adds 1 + 1 + 4 values, 120 in total.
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
  // The mean of n independent random unit vectors is typically about 1 / sqrt(n) long. For 4000
  // that is roughly 0.016, so the bound of 0.05 below leaves about three times that.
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
