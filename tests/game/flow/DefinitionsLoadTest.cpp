/*
 * Loads the definitions from JSON assets through Assets and checks what arrives in CoreDef,
 * MetaDef and CoreDefProvider. The fixture registers the types, points the asset root at the test
 * assets and unloads everything after a test. Two tests read those assets as they are. The last
 * one works on a temporary copy, spoils one member at a time and expects a load error that names
 * the file, the member and the broken rule.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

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
  // Runs before each test and sets the root anew, which also undoes the move to a temporary root
  // made by the last test.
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
  // Loaded by path on their own, so that the references inside the definition can be compared with
  // them: a name in the JSON must resolve to the same template that LoadTemplate gives.
  const auto ramp = Assets::LoadTemplate("templates/Ramp");
  const auto loop = Assets::LoadTemplate("templates/Loop");
  ASSERT_TRUE(ramp && loop);

  EXPECT_EQ(def->player.prefab, Assets::LoadTemplate("templates/Rider").value);
  EXPECT_FLOAT_EQ(def->player.noMoveDieDuration, 2.5f);
  EXPECT_FLOAT_EQ(def->player.noMoveMaxDelta, 0.2f);
  const BikeDef& bike = def->bike;
  // The nine expected numbers all differ, so two members read into each other's place would show
  // up here.
  EXPECT_EQ((std::vector{bike.acceleration, bike.backWheelTorque, bike.maxAngle,
                         bike.maxAngleTorque, bike.releaseTorque, bike.airTorque,
                         bike.releaseAirTorque, bike.airTorqueMinAngle, bike.airTorqueMaxAngle}),
            (std::vector<float>{12, 30, 45, 5, -20, 400, -150, -60, 60}));
  EXPECT_FLOAT_EQ(bike.torqueCurve.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(bike.airTorqueCurve.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(def->deathDuration, 1.5f);
  EXPECT_TRUE(def->autoRestartOnDeath);
  EXPECT_FLOAT_EQ(def->bonusRotation, 45);
  // A turn of 1000 has passed the step at 720, so that step is the one given.
  EXPECT_EQ(def->GetRotationStep(1000), (RotationStep{720, 25}));
  EXPECT_EQ(def->currencies.currencyMultiplier, 3);
  EXPECT_TRUE(def->replaySameLevelsAfterGameOver) << "absent: keeps its default";
  EXPECT_TRUE(def->removePreviousSectionsForNextGame);
  EXPECT_EQ(def->initialSection, ramp.value);
  EXPECT_FALSE(def->finalSection);
  EXPECT_EQ(def->sections, (std::vector{ramp.value, loop.value}));
  EXPECT_TRUE(def->showHumanHand);
  EXPECT_TRUE(def->chainSections);

  // Indices 1 and 2 lie on either side of a band's edge: a first band of two levels covers 0 and
  // 1, and 2 opens the next.
  const LevelDef& first = def->GetLevel(1);
  EXPECT_EQ(first.sectionCount, 3);
  EXPECT_EQ(first.forcedSections, (std::vector{ramp.value, loop.value}));
  const LevelDef& second = def->GetLevel(2);
  EXPECT_EQ(second.levelCount, 5);
  // The size is asserted first because the indexing below would be undefined on a shorter list.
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
  // The provider must refer to the same definition that a load by name returns, not to a second
  // one.
  EXPECT_EQ(provider->coreDef, Assets::Load<CoreDef>("CoreDef").value);
}

// Values that would exhaust memory, hang a loop or blow up the simulation, each refused at its
// member while the rest of the fixture stays sound.
TEST_F(DefinitionsLoad, OutOfBoundsAndMissingValuesAreLoadErrorsAtTheirMember) {
  // The assets are copied because the cases below overwrite CoreDef.json and add a file, which
  // must not happen in the source tree.
  Airturn::Test::TempDir dir;
  std::filesystem::copy(Airturn::Test::SourceDir() / "tests/game/flow/assets",
                        dir.path() / "assets", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(Assets::SetRoot(dir.path() / "assets"));
  std::ifstream in(dir.path() / "assets/defs/CoreDef.json");
  // Parsed once before the loop, since the first case already replaces this file on disk.
  const nlohmann::json sound = nlohmann::json::parse(in);
  // The ranges include both ends, so 0 is refused where the lowest value is 1. The errors quote
  // the value as JSON prints it, so 1e38 appears as 1e+38.
  const struct {
    const char* member;
    nlohmann::json value;
    const char* error;
    const char* at = nullptr;  // where the fault is reported, when not at the member
  } cases[] = {
      {"/levels/0/sectionCount", 0, "must be from 1 to 64, not 0"},
      {"/levels/0/sectionCount", -1, "must be from 1 to 64, not -1"},
      {"/levels/0/sectionCount", 2147483647, "must be from 1 to 64, not 2147483647"},
      {"/levels/1/levelCount", 0, "must be from 1 to 1000000, not 0"},
      {"/levels", nlohmann::json::array(), "needs at least one band of levels"},
      {"/player/prefab", nullptr, "must name the rider's template"},
      {"/rotationSteps/1/coins", 2147483647, "must be from 0 to 10000, not 2147483647"},
      {"/rotationSteps/0/coins", -10, "must be from 0 to 10000, not -10"},
      {"/currencies/currencyMultiplier", -1, "must be from 0 to 100, not -1"},
      {"/bike/airTorque", 1e38, "must be from -1000 to 1000, not 1e+38"},
      {"/bike/acceleration", -5000, "must be from -1000 to 1000, not -5000"},
      {"/bike/maxAngle", 720, "must be from 0 to 180, not 720"},
      {"/bike/torqueCurve/keys/1/value", 1e30, "keys need values and tangents from -1000 to 1000",
       "/bike/torqueCurve"},
      {"/deathDuration", -1, "must be from 0 to 60, not -1"},
      {"/player/noMoveDieDuration", 1e9, "must be from 0 to 3600, not 1e+09"},
  };
  for (const auto& c : cases) {
    // Starting again from the sound definition leaves one fault per case, so the error can only
    // come from the member under test.
    nlohmann::json bad = sound;
    bad[nlohmann::json::json_pointer(c.member)] = c.value;
    dir.Write("assets/defs/CoreDef.json", bad.dump());
    // The whole message is compared, for example "assets/defs/CoreDef.json:
    // /levels/0/sectionCount: must be from 1 to 64, not 0". The curve case expects the curve's own
    // path, as the fault is reported there and not at the single key.
    EXPECT_EQ(Assets::Load<CoreDef>("CoreDef").error,
              "assets/defs/CoreDef.json: " + std::string(c.at ? c.at : c.member) + ": " + c.error)
        << c.member;
    // The same asset name is loaded in the next round, so this round's result is dropped first and
    // the newly written file is the one read.
    Assets::UnloadAll();
  }
  const struct {
    const char* member;
    int value;
    const char* error;
  } meta[] = {{"/skipCost", -250, "must be from 0 to 1000000, not -250"},
              {"/failBeforeSkip", 1000000, "must be from 0 to 1000, not 1000000"}};
  // The spoiled copy goes to Meta2.json, so MetaDef.json stays sound and can be parsed afresh in
  // each round.
  for (const auto& c : meta) {
    std::ifstream file(dir.path() / "assets/defs/MetaDef.json");
    nlohmann::json bad = nlohmann::json::parse(file);
    bad[nlohmann::json::json_pointer(c.member)] = c.value;
    dir.Write("assets/defs/Meta2.json", bad.dump());
    EXPECT_EQ(Assets::Load<MetaDef>("defs/Meta2").error,
              "assets/defs/Meta2.json: " + std::string(c.member) + ": " + c.error);
    Assets::UnloadAll();
  }
}

}  // namespace
}  // namespace Game
