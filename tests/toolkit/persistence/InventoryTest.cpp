/*
 * Pins down the rules of an inventory that maps a category and id to a signed 64-bit count.
 * Rewards and SetCount create entries, lookups do not, and sums are clamped to the integer limits.
 * Costs go through HasCost and PayCost, which must agree with each other, and a refused payment
 * leaves the bag as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "toolkit/persistence/Inventory.h"
#include "toolkit/persistence/TUTypeStrId.h"

namespace Toolkit::Inventory {
namespace {

enum class Kind : int32_t { Coin, Gem };
AIRTURN_ENUM(Kind, Coin, Gem)

using Key = TUTypeStrId<Kind>;
using Unit = TransactionUnit<Key>;
using Bag = Inventory<Key>;

const Key kCoin{Kind::Coin, ""};
const Key kGem{Kind::Gem, ""};
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(TUTypeStrId, EqualByCategoryAndExactId) {
  EXPECT_EQ(Key(Kind::Coin, ""), kCoin);
  EXPECT_NE(Key(Kind::Coin, "x"), kCoin);
  EXPECT_NE(Key(Kind::Gem, ""), kCoin);
  EXPECT_NE(Key(Kind::Coin, "Red"), Key(Kind::Coin, "red"));
  // The second id is joined at run time, so equal hashes here must come from the characters and
  // not from a shared string.
  EXPECT_EQ(Key(Kind::Coin, "red").GetHashCode(),
            Key(Kind::Coin, std::string("re") + "d").GetHashCode());
  // The hash mixes both parts: swapping nothing but the category changes it.
  const std::unordered_set<std::size_t> hashes{kCoin.GetHashCode(), kGem.GetHashCode(),
                                               Key(Kind::Coin, "a").GetHashCode(),
                                               Key(Kind::Gem, "a").GetHashCode()};
  EXPECT_EQ(hashes.size(), 4u);
}

TEST(Inventory, GetCountCreatesNothing) {
  Bag bag;
  EXPECT_EQ(bag.GetCount(kCoin), 0);
  EXPECT_EQ(bag.Count(), 0u);
}

TEST(Inventory, RewardsCreateEntriesEvenForZeroAndHaveNoBounds) {
  Bag bag;
  bag.AddReward(kGem, 0);
  EXPECT_TRUE(bag.ContainsKey(kGem));
  EXPECT_EQ(bag.GetCount(kGem), 0);
  bag.AddReward(Unit(kCoin, 10));
  bag.AddReward(kCoin, -25);
  EXPECT_EQ(bag.GetCount(kCoin), -15);
  bag.SetCount(kCoin, 7);
  EXPECT_EQ(bag.GetCount(kCoin), 7);
  bag.SetCount(Key(Kind::Coin, "new"), 1);
  // Three entries: the gem created by a zero reward, the coin, and the coin with its own id.
  EXPECT_EQ(bag.Count(), 3u);
}

TEST(Inventory, CountsStopAtTheLimitsInsteadOfWrapping) {
  Bag bag;
  bag.SetCount(kCoin, kMax - 1);
  // The plain sum would be four past the maximum, so the count stays at the limit.
  bag.AddReward(kCoin, 5);
  EXPECT_EQ(bag.GetCount(kCoin), kMax);
  bag.SetCount(kCoin, kMin + 1);
  bag.AddReward(kCoin, -5);
  EXPECT_EQ(bag.GetCount(kCoin), kMin);
  // A negative cost is affordable and pays by adding.
  bag.SetCount(kCoin, kMax);
  EXPECT_TRUE(bag.PayCost(Unit(kCoin, -1)));
  EXPECT_EQ(bag.GetCount(kCoin), kMax);
}

TEST(Inventory, AddRewardsInListOrder) {
  Bag bag;
  TransactionUnitList<Unit> rewards;
  rewards.content = {Unit(kGem, 1), Unit(kCoin, 2), Unit(kGem, 3)};
  bag.AddRewards(rewards);
  EXPECT_EQ(bag.GetCount(kGem), 4);
  EXPECT_EQ(bag.begin()->first, kGem);  // first added first
}

TEST(Inventory, CostsArePaidWholeOrNotAtAll) {
  // With an entry, a cost passes when held is at least the cost, or when the cost is zero: -3
  // covers -4 and becomes -3 + 4 = 1, and -3 still passes a cost of 0. Without an entry only the
  // zero cost passes; even -5 is refused and no entry appears. The kMin row would overflow if
  // affordability were judged by subtracting first.
  const struct {
    bool hasEntry;
    int64_t held;
    int64_t cost;
    bool affordable;
    int64_t after;  // the count afterwards
    bool entryAfter;
  } cases[] = {
      {true, 49, 50, false, 49, true}, {true, 50, 50, true, 0, true},
      {true, 51, 50, true, 1, true},   {false, 0, 0, true, 0, false},
      {false, 0, 5, false, 0, false},  {false, 0, -5, false, 0, false},
      {true, 0, 0, true, 0, true},     {true, -3, -4, true, 1, true},
      {true, -3, 0, true, -3, true},   {true, kMin, 1, false, kMin, true},
  };
  for (const auto& c : cases) {
    Bag bag;
    if (c.hasEntry) bag.SetCount(kCoin, c.held);
    const Unit cost(kCoin, c.cost);
    EXPECT_EQ(bag.HasCost(cost), c.affordable) << c.held << " vs " << c.cost;
    EXPECT_EQ(bag.PayCost(cost), c.affordable) << c.held << " vs " << c.cost;
    EXPECT_EQ(bag.GetCount(kCoin), c.after) << c.held << " vs " << c.cost;
    EXPECT_EQ(bag.ContainsKey(kCoin), c.entryAfter) << c.held << " vs " << c.cost;
  }
}

}  // namespace
}  // namespace Toolkit::Inventory
