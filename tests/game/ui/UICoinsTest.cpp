// The coin fly-in: when the coins of a win pop, where they start, how they arrive and sound, and
// how the counter follows the stored total.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/ui/HudStage.h"

namespace Game::Test {
namespace {

// One frame at 60 per second. It is also the tolerance for pop times, since a waiting coin can pop
// only when a frame runs.
constexpr double kFrame = 1.0 / 60;

// Pop times of the coins of the groups won in one frame, measured from that frame.
std::vector<double> PopTimes(HudStage& s, std::initializer_list<int32_t> groups) {
  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  // Taken before the wins, so that a coin popped during the call itself comes out at 0.
  const double won = Engine::Time::time();
  for (const int32_t count : groups) s.coins->OnWinCurrency(count, from);
  // Well past the last pop expected in the cases, 0.5 s, so a surplus coin would be caught as
  // well.
  s.RunFor(1.5);
  std::vector<double> times;
  // The list is static and shared by all stages. The sizes expected in these tests rely on it
  // being empty when a new HudStage starts.
  for (const double t : PopProbe::pops) times.push_back(t - won);
  return times;
}

// A larger group pops faster: ten coins come 0.05 s apart, three come 0.1 s apart and no slower.
// The next group starts one gap after the last coin queued: with two groups of three, the first
// ends at 0.2 and the second begins at 0.3.
TEST(UICoins, CoinsOfAGroupPopEvenlyAndLaterGroupsQueueBehind) {
  struct Case {
    std::initializer_list<int32_t> groups;
    std::vector<double> pops;
  };
  const Case cases[] = {
      {{10}, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45}},  // spread over the group time
      {{3}, {0, 0.1, 0.2}},                                           // the largest gap
      {{1, 1}, {0, 0.1}},  // a single coin pops at once; the next group waits the gap
      {{3, 3}, {0, 0.1, 0.2, 0.3, 0.4, 0.5}},
      {{0, 2}, {0, 0.1}},  // an empty win schedules nothing
  };
  for (const Case& c : cases) {
    // A new stage for each case, because the queue, the pops and the sound counts would otherwise
    // carry over.
    HudStage s;
    const std::vector<double> times = PopTimes(s, c.groups);
    // Asserted and not just expected, as the loop below indexes both lists by the same number.
    ASSERT_EQ(times.size(), c.pops.size());
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.pops[i], kFrame + 1e-6) << "coin " << i;
    // The sound belongs to the call and not to the coins: the case {0, 2} plays it twice though
    // its first win shows none.
    EXPECT_EQ(s.Plays("won"), static_cast<int>(c.groups.size())) << "one win sound per call";
  }
}

// The first case is the largest 32-bit value; the next two stand on either side of the limit. A
// negative win shows nothing.
TEST(UICoins, AHugeOrNegativeWinShowsABoundedNumberOfCoins) {
  const struct {
    int32_t won;
    std::size_t shown;
  } cases[] = {{2'147'483'647, UICoins::kMostFlyingCoins},
               {UICoins::kMostFlyingCoins + 1, UICoins::kMostFlyingCoins},
               {UICoins::kMostFlyingCoins, UICoins::kMostFlyingCoins},
               {-5, 0}};
  for (const auto& c : cases) {
    HudStage s;
    const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
    s.coins->OnWinCurrency(c.won, from);
    // Counted without running a frame: the coins are placed under the container during the call,
    // even those that pop later.
    EXPECT_EQ(s.coins->poppingCont->childCount(), c.shown) << c.won;
  }
}

TEST(UICoins, AGroupWonAfterTheLastOneHasPoppedStartsAtOnce) {
  HudStage s;
  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  s.coins->OnWinCurrency(3, from);
  // The three coins pop at 0, 0.1 and 0.2, so the next free place in the queue, 0.3, is already
  // past and must not delay or backdate the new coin.
  s.RunFor(0.5);
  const double won = Engine::Time::time();
  s.coins->OnWinCurrency(1, from);
  ASSERT_EQ(PopProbe::pops.size(), 4u);
  // Exact, with no frame of tolerance, because the coin pops inside the call.
  EXPECT_DOUBLE_EQ(PopProbe::pops.back(), won);
}

TEST(UICoins, ACoinStartsOverTheWinningPointUnlessThatPointIsBehindTheCamera) {
  HudStage s;
  Engine::SceneObject& source = Engine::SceneObject::Create("Source");
  Engine::SceneObject& cont = *s.coins->poppingCont;
  // The canvas is 1080 by 1920 with its origin in the middle: a quarter across gives (0.25 - 0.5)
  // * 1080 = -270, three quarters up gives (0.75 - 0.5) * 1920 = 480.
  source.transform().SetPosition(s.At(0.25f, 0.75f));
  s.coins->OnWinCurrency(1, source);
  ASSERT_EQ(cont.childCount(), 1u);
  const auto* front = cont.child(0).GetComponent<Engine::UI::RectTransform>();
  EXPECT_NEAR(front->localPosition().x, -270, 0.05);
  EXPECT_NEAR(front->localPosition().y, 480, 0.05);

  // Behind the camera a projected point would be meaningless, so the coin is not moved to it.
  source.transform().SetPosition({0, 0, -5});
  s.coins->OnWinCurrency(1, source);  // a second coin, the first one still in flight
  ASSERT_EQ(cont.childCount(), 2u);
  const auto* behind = cont.child(1).GetComponent<Engine::UI::RectTransform>();
  EXPECT_EQ(behind->localPosition().x, 0) << "left where the pool put it";
  EXPECT_EQ(behind->localPosition().y, 0);
}

TEST(UICoins, TheRandomOffsetIsDrawnWithinItsCorners) {
  HudStage s;
  // The corners differ in x alone, so the spread can be measured on one axis.
  s.coins->minPoppingCoinGroupDelta = {-1, 0, 0};
  s.coins->maxPoppingCoinGroupDelta = {1, 0, 0};
  Engine::SceneObject& source = Engine::SceneObject::Create("Source");
  source.transform().SetPosition(s.At(0.5f, 0.5f));
  s.coins->OnWinCurrency(8, source);
  Engine::SceneObject& cont = *s.coins->poppingCont;
  ASSERT_EQ(cont.childCount(), 8u);
  // One world unit at 10 units' depth is this many canvas units across.
  const float unit = 1920 / (2 * std::tan(glm::radians(s.camera->fieldOfView) / 2) * 10);
  // Started the wrong way round, so that the first coin sets both ends.
  float lo = 1e9f, hi = -1e9f;
  for (std::size_t i = 0; i < cont.childCount(); ++i) {
    const float x = cont.child(i).GetComponent<Engine::UI::RectTransform>()->localPosition().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_GE(lo, -unit - 0.05f);
  EXPECT_LE(hi, unit + 0.05f);
  // The full range is two units wide, so eight coins need to cover just a twentieth of it; equal
  // offsets would give 0.
  EXPECT_GT(hi - lo, 0.1f * unit) << "the offsets differ from coin to coin";
}

TEST(UICoins, ACoinArrivesOnTheCounterSoundsOnceAndGoesBackToItsPool) {
  HudStage s;
  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  s.coins->OnWinCurrency(1, from);
  // The reference stays good after the arrival, because the coin goes back to its pool and is not
  // destroyed.
  Engine::SceneObject& coin = s.coins->poppingCont->child(0);
  auto& move = *coin.GetComponent<UIMoveToTarget>();
  EXPECT_EQ(move.target.Get(), s.target);
  s.RunFor(0.3);
  EXPECT_EQ(s.Plays("arrived"), 0) << "still flying";
  EXPECT_GT(coin.GetComponent<Engine::UI::RectTransform>()->anchoredPosition.x, 0);
  // The arrival falls between 0.3 and 0.7 s after the win. By then the coin has left the
  // container, is inactive and stands at the target's place.
  s.RunFor(0.4);
  EXPECT_EQ(s.Plays("arrived"), 1) << "three runs started on this fresh coin, one arrival";
  EXPECT_EQ(coin.parent(), s.manager.poolsContainer.Get());
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(coin.GetComponent<Engine::UI::RectTransform>()->anchoredPosition, glm::vec2(400, 860));
}

TEST(UICoins, APooledCoinUsedForTheTenthTimeStillSoundsOnceOnArrival) {
  HudStage s;
  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  // A listener added again on each flight would add up: 1 + 2 + 3 = 6 sounds after three flights
  // instead of 3. The 0.8 s wait outlasts a flight, so the coin is free again for the next round.
  for (int flight = 1; flight <= 10; ++flight) {
    s.coins->OnWinCurrency(1, from);
    s.RunFor(0.8);
    EXPECT_EQ(s.Plays("arrived"), flight);
  }
  EXPECT_EQ(s.CoinPool().totalObjectsCount, 1) << "the same coin every time";
  // The pool has made one object, so the front of its free list is the coin that flew all ten
  // times.
  const auto& coin = *s.CoinPool().freeObjects.front()->GetComponent<UIMoveToTarget>();
  EXPECT_EQ(coin.onMoveDone.listenerCount(), 1u) << "subscribed once, not once per flight";
}

TEST(UICoins, EachCoinBendsItsOwnWayAsItArrives) {
  HudStage s;
  // Read before the win, to show at the end that the random slope went into each coin's own curve
  // and not into the shared template.
  const float authored =
      s.coinTemplate->root()->GetComponent<UIMoveToTarget>()->xCurve.keys().back().inTangent;
  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  s.coins->OnWinCurrency(2, from);
  Engine::SceneObject& cont = *s.coins->poppingCont;
  std::vector<float> slopes;
  for (std::size_t i = 0; i < cont.childCount(); ++i) {
    // The slope into the last key shapes the end of the flight. It is drawn between 0 and 5 for
    // each coin.
    const float slope =
        cont.child(i).GetComponent<UIMoveToTarget>()->xCurve.keys().back().inTangent;
    EXPECT_GE(slope, 0);
    EXPECT_LE(slope, 5);
    slopes.push_back(slope);
  }
  ASSERT_EQ(slopes.size(), 2u);
  EXPECT_NE(slopes[0], slopes[1]);
  EXPECT_EQ(s.coinTemplate->root()->GetComponent<UIMoveToTarget>()->xCurve.keys().back().inTangent,
            authored)
      << "the template keeps its own curve";
}

TEST(UICoins, TheCounterFollowsTheStoredTotalWhenCoinsAreWonNotWhenTheyArrive) {
  HudStage s;
  AppController& app = s.StartApp(0, 40);
  Engine::SceneObject& counterObject = Element(s.coins->sceneObject(), "Counter").sceneObject();
  auto& counter = counterObject.AddComponent<Toolkit::UI::UIIncrementableCounter>();
  // The counter waits 0.5 s and then counts for 0.2 s, so it is done 0.7 s after the win. The
  // checks at 0.45 s and 0.95 s stand on either side of that.
  counter.delay = 0.5f;
  counter.incDuration = 0.2f;
  s.coins->coinsCounter = counter;
  s.coins->Setup(&app);
  // Setup shows the stored total directly; counting up from 0 is not wanted here.
  EXPECT_EQ(counter.currentValue(), 40) << "the total shows at once";
  EXPECT_EQ(counter.targetValue, 40);

  const Engine::Ref<Engine::SceneObject> from(Engine::SceneObject::Create("Source"));
  // The win goes through the currencies controller, as in the game, so it must both raise the
  // stored total and launch the coins.
  s.game.controller->currenciesController.WinCurrency(3, from);
  EXPECT_EQ(app.GetCurrencies(), 43);
  EXPECT_EQ(counter.targetValue, 43) << "the new total is the target as soon as it is won";
  EXPECT_EQ(s.coins->poppingCont->childCount(), 3u) << "taken at once, waiting to pop";
  s.RunFor(0.45);
  EXPECT_EQ(counter.currentValue(), 40) << "the counter's own delay holds it";
  s.RunFor(0.5);
  EXPECT_EQ(counter.currentValue(), 43);
  EXPECT_EQ(s.Plays("won"), 1);
}

}  // namespace
}  // namespace Game::Test
