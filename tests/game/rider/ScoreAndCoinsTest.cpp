// The run's two counters: the score's full 64-bit sum with a 32-bit report, and the run's
// coins, announced on every win and multiplied at most once.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/rider/CoreCurrenciesController.h"
#include "game/rider/ScoreController.h"

namespace Game {
namespace {

// The sum is 64 bits wide but a listener gets an int32_t. An increase of 2^32 + 5 is therefore
// reported as 5 yet added whole, and the following -7 brings the sum to 2^32 - 2.
TEST(ScoreControllerTest, AddsTheFullIncreaseAndReportsItsLow32Bits) {
  auto holder = Engine::SceneObject::CreateDetached("score");
  ScoreController& score = holder->AddComponent<ScoreController>();
  std::vector<int32_t> reported;
  score.onScore.AddListener([&](int32_t inc, Engine::Ref<Engine::SceneObject> from, ScoreType t) {
    EXPECT_EQ(from.Get(), holder.get());
    EXPECT_EQ(t, ScoreType::DEFAULT_SCORE);
    reported.push_back(inc);
  });
  score.IncScore((int64_t{1} << 32) + 5, *holder, ScoreType::DEFAULT_SCORE);
  score.IncScore(-7, *holder, ScoreType::DEFAULT_SCORE);
  EXPECT_EQ(score.Score(), (int64_t{1} << 32) - 2);
  EXPECT_EQ(reported, (std::vector<int32_t>{5, -7}));
  score.Reset();
  EXPECT_EQ(score.Score(), 0);
}

// Records what the coin counter announces. The callbacks capture this, so a probe must stay where
// it was built and not be copied or moved.
struct CoinsProbe {
  CoreCurrenciesController coins;
  std::unique_ptr<Engine::SceneObject> rider = Engine::SceneObject::CreateDetached("rider");
  std::vector<int32_t> wins;
  int multiplied = 0;

  explicit CoinsProbe(int32_t multiplier) {
    coins.Setup(CoreCurrenciesDef{multiplier});
    coins.onWinCurrencies.Subscribe(*rider,
                                    [this](int32_t n, Engine::Ref<Engine::SceneObject> from) {
                                      EXPECT_EQ(from.Get(), rider.get());
                                      wins.push_back(n);
                                    });
    coins.onMultiplyCurrencies.Subscribe(*rider, [this] { ++multiplied; });
  }
};

// The sum is 0 + 30 - 5 = 25. The multiplier of 2 plays no part until MultiplyCurrencies is
// called.
TEST(CoreCurrenciesControllerTest, EveryWinIsAnnouncedZeroAndNegativeIncluded) {
  CoinsProbe p(2);
  p.coins.WinCurrency(0, *p.rider);
  p.coins.WinCurrency(30, *p.rider);
  p.coins.WinCurrency(-5, *p.rider);
  EXPECT_EQ(p.wins, (std::vector<int32_t>{0, 30, -5}));
  EXPECT_EQ(p.coins.CurrenciesWon(), 25);
}

// The extra is won * (multiplier - 1), so that won plus extra equals won * multiplier: 40 at x3
// adds 80 and gives 120, while 40 at x0 adds -40 and gives 0.
TEST(CoreCurrenciesControllerTest, MultiplyPaysTheExtraOnceThroughTheSameCallback) {
  const struct {
    int32_t multiplier, won, extra, after;
  } cases[] = {{3, 40, 80, 120}, {1, 40, 0, 40}, {0, 40, -40, 0}};
  for (const auto& c : cases) {
    CoinsProbe p(c.multiplier);
    p.coins.WinCurrency(c.won, *p.rider);
    p.coins.MultiplyCurrencies(*p.rider);
    p.coins.MultiplyCurrencies(*p.rider);  // the second does nothing
    // Two entries after two calls to multiply show that the second one announced nothing. At x1
    // the extra of 0 is still announced.
    EXPECT_EQ(p.wins, (std::vector<int32_t>{c.won, c.extra})) << "x" << c.multiplier;
    EXPECT_EQ(p.coins.CurrenciesWon(), c.after);
    EXPECT_TRUE(p.coins.CurrenciesMultiplied());
    EXPECT_EQ(p.multiplied, 1);
  }
}

// INT32_MAX + 1 has to come out as INT32_MIN. Plain signed addition is undefined on overflow in
// C++, so the counter must add in a way that is defined to wrap.
TEST(CoreCurrenciesControllerTest, CountsWrapIn32BitsAndResetClearsTheRun) {
  CoinsProbe p(2);
  p.coins.WinCurrency(INT32_MAX, *p.rider);
  p.coins.WinCurrency(1, *p.rider);
  EXPECT_EQ(p.coins.CurrenciesWon(), INT32_MIN);
  // Called to set the multiplied flag, so that Reset has one to clear.
  p.coins.MultiplyCurrencies(*p.rider);
  p.coins.Reset();
  EXPECT_EQ(p.coins.CurrenciesWon(), 0);
  EXPECT_FALSE(p.coins.CurrenciesMultiplied());
}

}  // namespace
}  // namespace Game
