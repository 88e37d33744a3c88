/*
 * Pins down how RandomExtensions draws from a SeededRandom: how many samples an operation uses,
 * how it reduces them to a result, and whether a saved generator continues the same sequence.
 * Several tests run a twin from the same seed and compute the expected value from its raw samples,
 * so both must draw in step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit/random/RandomExtensions.h"

namespace Toolkit::Random {
namespace {

// How many samples `op` consumed: the generator's next sample is compared with a twin's.
template <class Op>
int SamplesConsumed(Op op, int32_t seed = 11) {
  SeededRandom g(seed);
  op(g);
  const int32_t next = g.Next();
  SeededRandom twin(seed);
  // If op drew one sample, next equals the twin's second, found when consumed is 1. Up to 7
  // samples can be recognised; beyond that the result is -1.
  for (int consumed = 0; consumed < 8; ++consumed)
    if (twin.Next() == next) return consumed;
  return -1;
}

using RE = RandomExtensions;

TEST(RandomExtensions, SamplesConsumedByEachOperation) {
  const std::vector<int> one{4}, three{1, 2, 3}, none;
  // Integer calls with a single possible result draw nothing, but a float range with equal bounds
  // and an empty list still use up one sample. Changing a count would shift all later draws from
  // that generator.
  const struct {
    const char* name;
    int expected;
    std::function<void(SeededRandom&)> op;
  } cases[] = {
      {"Bool", 1, [](SeededRandom& g) { RE::Bool(g); }},
      {"MinMax equal", 0, [](SeededRandom& g) { EXPECT_EQ(RE::MinMax(g, 7, 7), 7); }},
      {"MinMax int", 1, [](SeededRandom& g) { RE::MinMax(g, 9, 3); }},
      {"MinMax float, equal bounds", 1,
       [](SeededRandom& g) { EXPECT_EQ(RE::MinMax(g, 1.0f, 1.0f), 1.0f); }},
      {"ListIndex 1", 0, [](SeededRandom& g) { EXPECT_EQ(RE::ListIndex(g, 1), 0); }},
      {"ListIndex 3", 1, [](SeededRandom& g) { RE::ListIndex(g, 3); }},
      {"ListElem one", 0, [&](SeededRandom& g) { EXPECT_EQ(RE::ListElem(g, one), 4); }},
      {"ListElem three", 1, [&](SeededRandom& g) { RE::ListElem(g, three); }},
      {"ListElem empty", 1, [&](SeededRandom& g) { EXPECT_EQ(RE::ListElem(g, none), 0); }},
      {"Save", 0, [](SeededRandom& g) { (void)RE::Save(g); }},
  };
  for (const auto& c : cases) EXPECT_EQ(SamplesConsumed(c.op), c.expected) << c.name;
}

TEST(RandomExtensions, IntegerMinMaxIsAModuloOfOneSample) {
  struct Case {
    int32_t first, second, lo, hi;
  };
  for (const Case& c : {Case{9, 3, 3, 9}, Case{3, 9, 3, 9}, Case{-4, 2, -4, 2}, Case{0, 5, 0, 5},
                        Case{-2147483647, 0, -2147483647, 0}}) {
    SeededRandom g(21), twin(21);
    for (int i = 0; i < 200; ++i) {
      // For 9 and 3 the span is 7, so a sample of 10 gives 3 + 10 % 7 = 6. It needs 64 bits: from
      // -2147483647 to 0 it is 2147483648, one more than int32_t holds.
      const int64_t span = int64_t{c.hi} - c.lo + 1;
      const int32_t expected = static_cast<int32_t>(c.lo + twin.Next() % span);
      const int32_t x = RE::MinMax(g, c.first, c.second);
      ASSERT_EQ(x, expected) << c.first << ".." << c.second;
      ASSERT_GE(x, c.lo);
      ASSERT_LE(x, c.hi);
    }
  }
}

TEST(RandomExtensions, ModuloFormDiffersFromScaledRange) {
  // Same state, two reductions: callers must get the modulo one.
  int differences = 0;
  for (int32_t seed = 0; seed < 20; ++seed) {
    SeededRandom a(seed), b(seed);
    // The two forms can agree by chance for one seed, so twenty are tried and a single difference
    // is enough.
    differences += RE::MinMax(a, 0, 5) != b.Next(0, 6);
  }
  EXPECT_GT(differences, 0);
}

TEST(RandomExtensions, FloatMinMaxAndBoolReadOneDouble) {
  SeededRandom g(5), twin(5);
  for (int i = 0; i < 100; ++i) {
    const double d = twin.NextDouble();
    const float x = RE::MinMax(g, -2.5f, 4.0f);
    // The factor 6.5 is the width 4.0 - (-2.5); a sample of 0.5 gives 0.75.
    EXPECT_EQ(x, static_cast<float>(-2.5 + 6.5 * d));
    EXPECT_GE(x, -2.5f);
    EXPECT_LT(x, 4.0f);
  }
  int trues = 0;
  for (int i = 0; i < 100; ++i) {
    const bool expected = twin.NextDouble() >= 0.5;
    EXPECT_EQ(RE::Bool(g), expected);
    trues += expected;
  }
  EXPECT_GT(trues, 0);
  EXPECT_LT(trues, 100);
}

TEST(RandomExtensions, SaveRestoreRoundTrips) {
  SeededRandom g(1234);
  for (int i = 0; i < 70; ++i) g.Next();  // past one turn of the table
  std::optional<SeededRandom> restored = RE::Restore(RE::Save(g));
  ASSERT_TRUE(restored);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(restored->Next(), g.Next());
}

TEST(RandomExtensions, RestoreRefusesIndicesOutsideTheTable) {
  RandomState state = RE::Save(SeededRandom(1));
  for (std::size_t at : {std::size_t{0}, std::size_t{4}}) {
    // A fresh copy for each index keeps the other one valid, so the refusal can only come from the
    // index being changed.
    RandomState bad = state;
    bad.State[at] = 56;
    EXPECT_FALSE(RE::Restore(bad)) << at;
    // The index is stored low byte first, so its fourth byte carries the sign bit.
    bad.State[at + 3] = 0x80;  // negative
    EXPECT_FALSE(RE::Restore(bad)) << at;
  }
}

}  // namespace
}  // namespace Toolkit::Random
