#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ABTestsTypes.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Game {
namespace {

using Engine::Assets;
using namespace Toolkit::ABTests;

// The game's authored experiment: an override naming a cohort nobody can be drawn into would
// silently never apply.
TEST(ABDefinitions, EveryOverrideNamesACohortThatCanBeDrawn) {
  Engine::LogCapture log;
  Engine::RegisterCoreTypes();
  RegisterABTestsTypes();
  ASSERT_TRUE(Assets::SetRoot(Airturn::Test::SourceDir() / "assets"));
  const auto cohorts = Assets::Load<ABCohortsDef>("ABCohorts");
  const auto features = Assets::Load<ABFeaturesDef>("ABFeatures");
  ASSERT_TRUE(cohorts) << cohorts.error;
  ASSERT_TRUE(features) << features.error;

  const std::vector<std::string> available = ToolkitABCohortProvider::GetAvailableCohorts(*cohorts);
  // Every cohort has its share, and few players are left without one.
  const double p = cohorts->cohortPercentageChance;
  EXPECT_LE(p * static_cast<double>(available.size()), 1.0 + 1e-6);
  EXPECT_GE(p * static_cast<double>(available.size()), 0.99);
  EXPECT_FALSE(features->features.empty());
  for (const ABFeature& feature : features->features)
    for (const ABCohortDef& modifier : feature.modifierCohort)
      EXPECT_NE(std::find(available.begin(), available.end(), modifier.cohort), available.end())
          << feature.id << " overrides unknown cohort " << modifier.cohort;
  Assets::UnloadAll();
}

}  // namespace
}  // namespace Game
