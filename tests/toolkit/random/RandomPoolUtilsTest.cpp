/*
 * Checks weighted drawing: the weights are summed, one number from 0 to the total inclusive is
 * drawn, and it selects the entry whose running sum first reaches it. Entries with zero or
 * negative weight are never chosen, though a negative one lowers the total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/random/RandomPoolElement.h"
#include "toolkit/random/RandomPoolUtils.h"

namespace Toolkit::Random {
namespace {

using Pool = std::vector<RandomPoolElement<char>>;

// A generator whose first draw over 0..total gives d.
SeededRandom GeneratorDrawing(int32_t d, int32_t total) {
  // The search ends only when a seed fits, so d must lie in 0..total. A fresh generator is
  // returned because the tested one has spent its first sample.
  for (int32_t seed = 0;; ++seed)
    if (SeededRandom(seed).Next(0, total + 1) == d) return SeededRandom(seed);
}

TEST(RandomPoolUtils, PoolMaxValueSumsEveryWeight) {
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{}), 0);
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{{'a', 0}, {'b', 3}, {'c', 1}}), 4);
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{{'a', 5}, {'b', -2}}), 3);
  // The sum wraps around: 2147483647 + 2 becomes -2147483647.
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{{'a', 2147483647}, {'b', 2}}), -2147483647);
}

TEST(RandomPoolUtils, EachDrawValueSelectsItsEntry) {
  struct Case {
    Pool pool;
    std::string byDraw;  // the element chosen by d = 0, 1, ... total
  };
  const Case cases[] = {
      {{{'a', 0}, {'b', 3}, {'c', 1}}, "bbbbc"},
      {{{'a', 2}, {'b', 2}}, "aaabb"},
      {{{'a', -1}, {'b', 1}, {'c', 2}}, "bbc"},  // total 2: the negative weight lowers it
      {{{'a', 1}}, "aa"},
  };
  for (const Case& c : cases) {
    const int32_t total = RandomPoolUtils::getPoolMaxValue(c.pool);
    // Both ends can be drawn, so total 4 has five outcomes and the first positive weight gets one
    // extra.
    ASSERT_EQ(static_cast<std::size_t>(total) + 1, c.byDraw.size());
    for (int32_t d = 0; d <= total; ++d) {
      SeededRandom g = GeneratorDrawing(d, total);
      EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(g, c.pool), c.byDraw[d])
          << c.byDraw << " d=" << d;
    }
  }
}

TEST(RandomPoolUtils, DegeneratePoolsGiveTheDefaultAfterOneSample) {
  // The totals are 0, 0, -2 and the int32_t maximum, where total + 1 would overflow.
  const Pool cases[] = {{}, {{'a', 0}}, {{'a', -3}, {'b', 1}}, {{'a', 2147483647}}};
  for (const Pool& pool : cases) {
    SeededRandom g(9), twin(9);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(g, pool), '\0') << pool.size();
    twin.Next();
    EXPECT_EQ(g.Next(), twin.Next()) << pool.size();
  }
}

}  // namespace
}  // namespace Toolkit::Random
