/*
 * Checks how a player's cohort is drawn, saved and remembered. The provider first answers from
 * memory, then from the saved value, and draws only when that is absent or empty; CohortStore
 * plays the saving side through the two callbacks given to Setup. Tests that need the outcome of a
 * draw run a second generator with the same seed through CohortAt, so no drawn value is written
 * into them. The log is part of what is checked, so tests clear it where a count must cover one
 * step alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Toolkit::ABTests {
namespace {

using Engine::LogLevel;

constexpr const char* kNoReadCallback =
    "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate";
constexpr const char* kNoStoreCallback =
    "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate";

// A stand-in for wherever the integrating code keeps the cohort; counts what the provider asks.
struct CohortStore {
  explicit CohortStore(std::optional<std::string> stored = std::nullopt)
      : value(std::move(stored)) {}

  std::optional<std::string> value;
  int reads = 0;
  std::vector<std::string> writes;

  // The callbacks hold this store's address, so the store must stay alive for as long as the
  // provider may use them or until another Setup replaces them.
  void Attach(ToolkitABCohortProvider& provider) {
    provider.Setup(
        [this] {
          ++reads;
          return value;
        },
        [this](const std::string& cohort) {
          writes.push_back(cohort);
          // Keeping the written value lets a second provider attached to the same store read it
          // back, as a later launch would.
          value = cohort;
        });
  }
};

class CohortProvider : public ::testing::Test {
 protected:
  CohortProvider() {
    // Control comes before the listed cohorts, so the running sums are 0.25 for Control, 0.5 for A
    // and 0.75 for B.
    def.cohortPercentageChance = 0.25f;
    def.cohorts = {"A", "B"};
    provider.cohortsDef = def;
  }

  // Members are built in the order they are declared, so the loop and the log capture exist before
  // the scene object holding the provider is created.
  Engine::Loop loop;
  Engine::LogCapture log;
  ABCohortsDef def;
  ToolkitABCohortProvider& provider =
      Engine::SceneObject::Create("cohorts").AddComponent<ToolkitABCohortProvider>();
};

TEST_F(CohortProvider, DrawLandsOnTheFirstCohortWhoseRunningSumReachesR) {
  struct Case {
    float chance;
    double r;
    const char* cohort;
  };
  // The largest double below 1, so only a running sum of practically 1 covers it.
  const double justBelowOne = std::nextafter(1.0, 0.0);
  // With 0.25 and r = 0.6 the sums 0.25 and 0.5 fall short and 0.75 reaches it, which gives B.
  // With 0.5 and r = 0.75 Control stops at 0.5 and A reaches 1. A third rounds slightly upwards as
  // a float, so three of them still cover the highest r.
  const Case cases[] = {
      {0.25f, 0.0, "Control"},
      {0.25f, 0.2, "Control"},
      {0.25f, 0.25, "Control"},  // the bound is inclusive
      {0.25f, 0.5, "A"},
      {0.25f, 0.6, "B"},
      {0.25f, 0.8, ""},  // 1 - 3 x 0.25 of the players get no cohort
      {0.5f, 0.75, "A"},
      {0.5f, justBelowOne, "A"},         // the sum reaches 1 at A: B is never drawn
      {25.0f, justBelowOne, "Control"},  // a fraction of 1, not a percentage
      {1.0f / 3.0f, justBelowOne, "B"},
      {0.0f, 0.0, "Control"},
      {0.0f, 0.1, ""},
  };
  for (const Case& c : cases) {
    def.cohortPercentageChance = c.chance;
    EXPECT_EQ(ToolkitABCohortProvider::CohortAt(c.r, def), c.cohort)
        << "chance " << c.chance << ", r " << c.r;
  }
}

TEST_F(CohortProvider, DrawTakesOneDoubleFromTheGeneratorAndLogsTheResult) {
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(def),
            (std::vector<std::string>{"Control", "A", "B"}));
  for (int32_t seed : {1, 7, 1234, 99991}) {
    Random::SeededRandom random(seed);
    // The same seed yields the same sequence. The twin takes the one sample the draw should use,
    // and if the draw took more or fewer, the two generators would disagree on their next value.
    Random::SeededRandom twin(seed);
    const std::string expected = ToolkitABCohortProvider::CohortAt(twin.NextDouble(), def);
    log.Clear();
    EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(random, def), expected) << seed;
    EXPECT_EQ(random.Next(), twin.Next()) << "one sample per draw";
    EXPECT_EQ(log.Count(LogLevel::Info, "Draw cohort result : " + expected), 1u);
  }
}

TEST_F(CohortProvider, FirstLaunchDrawsStoresAndKeepsTheCohort) {
  // An absent value and an empty string both count as nothing saved, and both appear as an empty
  // text in the log line.
  for (const std::optional<std::string>& nothingStored :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    CohortStore store(nothingStored);
    // Calling Setup again also drops the cohort kept from the previous pass; otherwise the second
    // pass would be answered from memory and its store not read.
    store.Attach(provider);
    provider.random = Random::SeededRandom(42);
    Random::SeededRandom twin(42);
    const std::string expected = ToolkitABCohortProvider::CohortAt(twin.NextDouble(), def);
    log.Clear();

    EXPECT_EQ(provider.GetPlayerCohort(), expected);
    EXPECT_EQ(provider.GetPlayerCohort(), expected);
    EXPECT_EQ(store.reads, 1) << "read once, then kept in memory";
    EXPECT_EQ(store.writes, std::vector<std::string>{expected});
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved cohort was : " + nothingStored.value_or("")), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Draw cohort result : " + expected), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "New cohort " + expected + " set"), 1u);
  }
}

TEST_F(CohortProvider, StoredCohortIsUsedWithoutADraw) {
  CohortStore store("B");
  store.Attach(provider);
  EXPECT_EQ(provider.GetPlayerCohort(), "B");
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(log.Count(LogLevel::Info, "Saved cohort was : B"), 1u);
  EXPECT_EQ(log.CountContaining("Draw cohort result"), 0u);

  // Setup forgets the cohort in use: the next question reads the (new) store again.
  CohortStore other("A");
  other.Attach(provider);
  EXPECT_FALSE(provider.currentCohort());
  EXPECT_EQ(provider.GetPlayerCohort(), "A");
}

TEST_F(CohortProvider, EmptyDrawIsKeptForTheRunAndRedrawnAtTheNextLaunch) {
  def.cohortPercentageChance = 0;  // every draw but r = 0 misses
  CohortStore store;
  store.Attach(provider);
  provider.random = Random::SeededRandom(5);
  // The rest of the test means something only if this draw missed, hence the assertion that stops
  // it here.
  ASSERT_EQ(provider.GetPlayerCohort(), "");
  EXPECT_EQ(provider.GetPlayerCohort(), "");
  // An empty cohort held in memory is an answer, not a gap: the second question neither reads the
  // store nor draws again.
  EXPECT_EQ(store.reads, 1);
  EXPECT_EQ(store.writes, std::vector<std::string>{""});

  def.cohortPercentageChance = 1;  // next launch: a new provider reads "" and draws again
  auto& next = Engine::SceneObject::Create("next launch").AddComponent<ToolkitABCohortProvider>();
  next.cohortsDef = def;
  store.Attach(next);
  // With a chance of 1 the sum reaches 1 at Control, so the result does not depend on how this
  // provider's generator is seeded.
  EXPECT_EQ(next.GetPlayerCohort(), "Control");
  EXPECT_EQ(store.value, "Control");
}

TEST_F(CohortProvider, MissingCallbacksLogAndChangeNothing) {
  // No Setup has been called here, so both callbacks are missing.
  EXPECT_EQ(provider.GetPlayerCohort(), "");
  EXPECT_EQ(provider.GetPlayerCohort(), "");
  EXPECT_EQ(log.Count(LogLevel::Error, kNoReadCallback), 2u) << "every call, nothing kept";
  EXPECT_FALSE(provider.currentCohort());

  provider.SetCurrentCohort("A");
  EXPECT_EQ(log.Count(LogLevel::Error, kNoStoreCallback), 1u);
  // A cohort that cannot be saved is not taken into use either, so memory and store cannot drift
  // apart.
  EXPECT_FALSE(provider.currentCohort());

  // A read callback alone: the stored cohort is used, a draw cannot be stored.
  provider.Setup([] { return std::optional<std::string>("B"); }, nullptr);
  EXPECT_EQ(provider.GetPlayerCohort(), "B");
  provider.SetCurrentCohort("A");
  // The count includes the refusal before Setup, so this call added one.
  EXPECT_EQ(log.Count(LogLevel::Error, kNoStoreCallback), 2u);
  // The refused change leaves the cohort read from the callback in use.
  EXPECT_EQ(provider.GetPlayerCohort(), "B");
}

TEST_F(CohortProvider, WithoutCohortsDefOnlyTheControlCohortIsKnownAndNoneIsDrawn) {
  provider.cohortsDef = nullptr;
  EXPECT_EQ(provider.GetAvailableCohorts(), std::vector<std::string>{"Control"});
  CohortStore store;
  store.Attach(provider);
  EXPECT_EQ(provider.GetPlayerCohort(), "");
  EXPECT_EQ(log.CountContaining("has no cohortsDef"), 1u);
  // The empty result is saved like any other draw.
  EXPECT_EQ(store.writes, std::vector<std::string>{""});
}

}  // namespace
}  // namespace Toolkit::ABTests
