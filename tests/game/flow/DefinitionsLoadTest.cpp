#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/MetaDef.h"
#include "tests/support/TestSupport.h"

namespace Game {
namespace {

using Engine::Assets;

class DefinitionsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::RegisterCoreTypes();
    RegisterFlowTypes();
    ASSERT_TRUE(Assets::SetRoot(Airturn::Test::SourceDir() / "tests/game/flow/assets"));
  }
  void TearDown() override { Assets::UnloadAll(); }

  Engine::LogCapture log;
};

TEST_F(DefinitionsLoad, CoreDefReadsEveryField) {
  const auto def = Assets::Load<CoreDef>("CoreDef");
  ASSERT_TRUE(def) << def.error;
  const auto ramp = Assets::LoadTemplate("templates/Ramp");
  const auto loop = Assets::LoadTemplate("templates/Loop");
  ASSERT_TRUE(ramp && loop);

  EXPECT_EQ(def->player.prefab, Assets::LoadTemplate("templates/Rider").value);
  EXPECT_FLOAT_EQ(def->player.noMoveDieDuration, 2.5f);
  EXPECT_FLOAT_EQ(def->player.noMoveMaxDelta, 0.2f);
  const BikeDef& bike = def->bike;
  EXPECT_EQ((std::vector{bike.acceleration, bike.backWheelTorque, bike.maxAngle,
                         bike.maxAngleTorque, bike.releaseTorque, bike.airTorque,
                         bike.releaseAirTorque, bike.airTorqueMinAngle, bike.airTorqueMaxAngle}),
            (std::vector<float>{12, 30, 45, 5, -20, 400, -150, -60, 60}));
  EXPECT_FLOAT_EQ(bike.torqueCurve.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(bike.airTorqueCurve.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(def->deathDuration, 1.5f);
  EXPECT_TRUE(def->autoRestartOnDeath);
  EXPECT_FLOAT_EQ(def->bonusRotation, 45);
  EXPECT_EQ(def->GetRotationStep(1000), (RotationStep{720, 25}));
  EXPECT_EQ(def->currencies.currencyMultiplier, 3);
  EXPECT_TRUE(def->replaySameLevelsAfterGameOver) << "absent: keeps its default";
  EXPECT_TRUE(def->removePreviousSectionsForNextGame);
  EXPECT_EQ(def->initialSection, ramp.value);
  EXPECT_FALSE(def->finalSection);
  EXPECT_EQ(def->sections, (std::vector{ramp.value, loop.value}));
  EXPECT_TRUE(def->showHumanHand);
  EXPECT_TRUE(def->chainSections);

  const LevelDef& first = def->GetLevel(1);
  EXPECT_EQ(first.sectionCount, 3);
  EXPECT_EQ(first.forcedSections, (std::vector{ramp.value, loop.value}));
  const LevelDef& second = def->GetLevel(2);
  EXPECT_EQ(second.levelCount, 5);
  ASSERT_EQ(second.randomDiffPool.size(), 2u);
  EXPECT_EQ(second.randomDiffPool[0].element, 1);
  EXPECT_EQ(second.randomDiffPool[0].weight, 3);
  ASSERT_EQ(second.randomDiffPoolAlt.size(), 1u);
  EXPECT_EQ(second.randomDiffPoolAlt[0].element, 2);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(DefinitionsLoad, MetaDefAndProvider) {
  const auto meta = Assets::Load<MetaDef>("MetaDef");
  ASSERT_TRUE(meta) << meta.error;
  EXPECT_EQ(meta->failBeforeSkip, 3);
  EXPECT_EQ(meta->skipCost, 250);

  const auto game = Assets::LoadTemplate("templates/Game");
  ASSERT_TRUE(game) << game.error;
  const auto* provider = game->root()->GetComponent<CoreDefProvider>();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->coreDef, Assets::Load<CoreDef>("CoreDef").value);
}

}  // namespace
}  // namespace Game
