/*
 * Checks how a feature's on or off value follows from its default, the player's cohort and the
 * cache. The controller asks the provider for the cohort and applies the feature's matching
 * modifiers over its default; the second argument of IsFeatureActive says whether the cache takes
 * part. The fixture wires a real provider to the controller and keeps the saved cohort in a plain
 * member, which PlayerIn changes between questions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Toolkit::ABTests {
namespace {

using Engine::LogLevel;

class FeaturesController : public ::testing::Test {
 protected:
  FeaturesController() {
    // Each entry gives the id, the default and the modifiers. A modifier without a flag switches
    // the feature on, so for cohort B "twice" goes on, off and on again and ends on, while
    // "flipper" ends off for X.
    features.features = {
        {"bigCoins", false, {{"A", true}}},
        {"darkSky", true, {{"A", false}, {"B", false}}},
        {"flipper", false, {{"X", true}, {"X", false}}},  // the last match wins
        {"twice", false, {{"B"}, {"B", false}, {"B", true}}},
        {"bigCoins", true, {}},  // a second feature with a known id is never reached
    };
    cohortsDef.cohorts = {"A", "B", "X"};
    provider.cohortsDef = cohortsDef;
    provider.Setup([this] { return stored; }, [this](const std::string& c) { stored = c; });
    controller.cohortProvider = provider;
    controller.def = features;
  }

  // The player's cohort, as if it had been stored by an earlier launch.
  void PlayerIn(const std::string& cohort) {
    // Changing the saved value is not enough: the provider keeps the cohort it has already read,
    // and calling Setup again makes it read anew.
    stored = cohort;
    provider.Setup([this] { return stored; }, [this](const std::string& c) { stored = c; });
  }

  Engine::Loop loop;
  Engine::LogCapture log;
  ABFeaturesDef features;
  ABCohortsDef cohortsDef;
  std::optional<std::string> stored;
  // Must stay above the two components, whose initialisers use it.
  Engine::SceneObject& holder = Engine::SceneObject::Create("features");
  ToolkitABCohortProvider& provider = holder.AddComponent<ToolkitABCohortProvider>();
  ABFeaturesController& controller = holder.AddComponent<ABFeaturesController>();
};

TEST_F(FeaturesController, ValuePerCohort) {
  struct Case {
    const char* cohort;
    bool bigCoins, darkSky, flipper, twice;
  };
  // Control matches no modifier, so its row shows the defaults. Its "bigCoins" is off although the
  // second entry of that id is on by default, which shows that the first entry is the one used.
  const Case cases[] = {
      {"Control", false, true, false, false}, {"A", true, false, false, false},
      {"B", false, false, false, true},       {"X", false, true, false, false},
      {"a", false, true, false, false},  // exact comparison
  };
  for (const Case& c : cases) {
    PlayerIn(c.cohort);
    EXPECT_EQ(controller.IsFeatureActive("bigCoins", false), c.bigCoins) << c.cohort;
    EXPECT_EQ(controller.IsFeatureActive("darkSky", false), c.darkSky) << c.cohort;
    EXPECT_EQ(controller.IsFeatureActive("flipper", false), c.flipper) << c.cohort;
    EXPECT_EQ(controller.IsFeatureActive("twice", false), c.twice) << c.cohort;
    EXPECT_FALSE(controller.IsFeatureActive("noSuchFeature", false)) << c.cohort;
    EXPECT_TRUE(controller.CohortIs(c.cohort));
  }
  EXPECT_TRUE(controller.features().empty()) << "nothing cached without the cache";
}

TEST_F(FeaturesController, CachedValuesOutliveACohortChangeUntilCleared) {
  PlayerIn("A");
  EXPECT_TRUE(controller.IsFeatureActive("bigCoins", true));
  EXPECT_EQ(controller.GetCachedValue("bigCoins"), std::optional<bool>(true));
  // Nothing has asked for this feature with the cache on, and an empty optional keeps that apart
  // from a cached off.
  EXPECT_EQ(controller.GetCachedValue("darkSky"), std::nullopt);

  provider.SetCurrentCohort("Control");
  EXPECT_TRUE(controller.IsFeatureActive("bigCoins", true)) << "the cache holds";
  EXPECT_FALSE(controller.IsFeatureActive("bigCoins", false)) << "without it, the new cohort";
  EXPECT_FALSE(controller.IsFeatureActive("noSuchFeature", true));
  // An unknown id is cached as off too.
  EXPECT_EQ(controller.GetCachedValue("noSuchFeature"), std::optional<bool>(false));

  controller.ClearCache();
  EXPECT_TRUE(controller.features().empty());
  // The cohort is Control by now, so the fresh answer is the default.
  EXPECT_FALSE(controller.IsFeatureActive("bigCoins", true));

  // A value cached by hand is what the cache answers.
  controller.CacheValue("darkSky", false);
  EXPECT_FALSE(controller.IsFeatureActive("darkSky", true));
  // This check goes past the cache: the default for Control is on, although the cached value says
  // off.
  EXPECT_TRUE(controller.CheckFeatureActiveInternal("darkSky"));
}

TEST_F(FeaturesController, BeforeSetupEveryFeatureTakesItsDefault) {
  // Without Setup this provider answers with an empty cohort, which matches no modifier.
  auto& bare = Engine::SceneObject::Create("bare").AddComponent<ToolkitABCohortProvider>();
  controller.cohortProvider = bare;
  EXPECT_TRUE(controller.IsFeatureActive("darkSky", false));
  EXPECT_FALSE(controller.IsFeatureActive("bigCoins", false));
  EXPECT_GT(log.CountContaining("valid getSavedCohortDelegate"), 0u);
}

TEST_F(FeaturesController, MissingProviderOrDefinitionsAreReportedAndReadAsOff) {
  controller.cohortProvider = nullptr;
  // Having no provider is different from having an empty cohort, so even the empty name does not
  // match.
  EXPECT_FALSE(controller.CohortIs(""));
  EXPECT_TRUE(controller.IsFeatureActive("darkSky", false)) << "no cohort: the default";
  EXPECT_GT(log.CountContaining("has no cohortProvider"), 0u);

  controller.def = nullptr;
  // Without definitions there is no default to fall back on, so the feature reads as off.
  EXPECT_FALSE(controller.IsFeatureActive("darkSky", false));
  EXPECT_EQ(log.CountContaining("has no def"), 1u);
}

TEST_F(FeaturesController, IsTheRegisteredInstance) {
  EXPECT_EQ(ABFeaturesController::Instance(), &controller);
}

}  // namespace
}  // namespace Toolkit::ABTests
