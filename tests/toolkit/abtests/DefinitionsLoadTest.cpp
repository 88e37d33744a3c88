/*
 * Loads feature definitions, cohort definitions and a scene from JSON written into a temporary
 * directory, and checks the objects that result. The fixture registers the types and points the
 * assets at that directory before anything is loaded. The test then starts at the controller
 * instance and follows its references to the definitions and to the cohort provider.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "tests/support/TestSupport.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ABTestsTypes.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Toolkit::ABTests {
namespace {

using Engine::Assets;

class DefinitionsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The JSON refers to types by name, so the names are registered before the first load.
    Engine::RegisterCoreTypes();
    RegisterABTestsTypes();
    ASSERT_TRUE(Assets::SetRoot(dir.path()));
  }
  // Assets is reached through static functions, so what one test loaded could otherwise still be
  // there for the next.
  void TearDown() override { Assets::UnloadAll(); }

  Airturn::Test::TempDir dir;
  Engine::LogCapture log;
};

TEST_F(DefinitionsLoad, FeaturesCohortsAndTheSceneWiring) {
  dir.Write("defs/Features.json", R"({"type": "ABFeaturesDef", "features": [
      {"id": "bigCoins", "modifierCohort": [{"cohort": "A"}, {"cohort": "B", "onModifier": false}]},
      {"id": "darkSky", "defaultOn": true}]})");
  dir.Write("defs/Cohorts.json",
            R"({"type": "ABCohortsDef", "cohortPercentageChance": 0.25, "cohorts": ["A", "B"]})");
  // "@defs/Cohorts" refers to the asset file by its path under the root without the extension,
  // while "#flags:ToolkitABCohortProvider" picks a component on the object whose id is "flags".
  dir.Write("scenes/Flags.json", R"({"objects": [{"name": "Flags", "id": "flags", "components": [
      {"type": "ToolkitABCohortProvider", "cohortsDef": "@defs/Cohorts"},
      {"type": "ABFeaturesController", "cohortProvider": "#flags:ToolkitABCohortProvider",
       "def": "@defs/Features"}]}]})");

  Engine::Loop loop;
  const auto scene = Assets::LoadScene("scenes/Flags");
  ASSERT_TRUE(scene) << scene.error;
  ABFeaturesController* controller = ABFeaturesController::Instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->def);
  const auto& features = controller->def->features;
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0].id, "bigCoins");
  EXPECT_FALSE(features[0].defaultOn) << "absent: off";
  ASSERT_EQ(features[0].modifierCohort.size(), 2u);
  EXPECT_TRUE(features[0].modifierCohort[0].onModifier) << "absent: on";
  EXPECT_FALSE(features[0].modifierCohort[1].onModifier);
  EXPECT_TRUE(features[1].defaultOn);

  // The cast succeeds only if the scene reference led to the concrete provider component.
  auto* provider = dynamic_cast<ToolkitABCohortProvider*>(controller->cohortProvider.Get());
  ASSERT_NE(provider, nullptr);
  ASSERT_TRUE(provider->cohortsDef);
  EXPECT_FLOAT_EQ(provider->cohortsDef->cohortPercentageChance, 0.25f);
  EXPECT_EQ(provider->GetAvailableCohorts(), (std::vector<std::string>{"Control", "A", "B"}));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Toolkit::ABTests
