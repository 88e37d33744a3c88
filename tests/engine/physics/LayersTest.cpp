/*
 * Exercises the layer table behind PhysicsLayers: names to indices, one-bit masks, ignored pairs
 * and the refusal of faulty settings. Most cases build a PhysicsLayerSettings in code and hand it
 * to Apply; the rest go through an asset root and Load. The table and the root are static state
 * shared by the whole process, so a test's changes outlive its body until the fixture's destructor
 * puts them back.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayerSettings.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using Engine::LayerEntry;
using Engine::LayerPair;
using Engine::PhysicsLayers;
using Engine::PhysicsLayerSettings;

class LayersTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so neither layer names nor a temporary asset root reach the
  // next test.
  ~LayersTest() override {
    PhysicsLayers::Reset();
    EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
  }
  // Settings built in code: the asset loader's own checks are its tests' business.
  static std::unique_ptr<PhysicsLayerSettings> Settings(std::vector<LayerEntry> layers,
                                                        std::vector<LayerPair> ignored = {}) {
    auto s = std::make_unique<PhysicsLayerSettings>();
    // The name becomes the prefix of Apply's error text, as in "Layers: layers[1].index repeats
    // layer 0".
    s->SetName("Layers");
    s->layers = std::move(layers);
    s->ignoredPairs = std::move(ignored);
    return s;
  }
};

TEST_F(LayersTest, TheGameAssetNamesDefaultAndGround) {
  const auto result = Airturn::Test::LoadGameLayers();
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
  const int ground = PhysicsLayers::NameToLayer("Ground");
  // Fatal because NameToLayer answers -1 for an unknown name, and shifting by a negative count
  // below would be undefined.
  ASSERT_GT(ground, 0);
  EXPECT_EQ(PhysicsLayers::GetMask("Ground"), uint32_t{1} << ground);
  EXPECT_EQ(PhysicsLayers::LayerToName(ground), "Ground");
  EXPECT_EQ(PhysicsLayers::GetMask("Nowhere"), 0u);
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
  EXPECT_TRUE(PhysicsLayers::Collides(0, ground));
}

TEST_F(LayersTest, IgnoredPairsAreSymmetricAndLeaveOthersColliding) {
  const auto s = Settings({{0, "Default"}, {3, "Rider"}, {5, "Bike"}}, {{"Rider", "Bike"}});
  ASSERT_TRUE(PhysicsLayers::Apply(*s));
  EXPECT_FALSE(PhysicsLayers::Collides(3, 5));
  EXPECT_FALSE(PhysicsLayers::Collides(5, 3));
  EXPECT_TRUE(PhysicsLayers::Collides(3, 3));
  EXPECT_TRUE(PhysicsLayers::Collides(0, 5));
  // The mask holds one bit per layer, so bit 5 (value 32) must be clear in the mask of layer 3.
  EXPECT_EQ(PhysicsLayers::CollisionMask(3) & (1u << 5), 0u);
  // Passing false lifts the ignore. It is set as (3, 5) and read back as (5, 3), so both
  // directions must change together.
  PhysicsLayers::IgnoreLayerCollision(3, 5, false);
  EXPECT_TRUE(PhysicsLayers::Collides(5, 3));
}

TEST_F(LayersTest, FaultySettingsAreRejectedWithTheirMemberAndChangeNothing) {
  struct Case {
    std::vector<LayerEntry> layers;
    std::vector<LayerPair> ignored;
    const char* fault;
  };
  // The number in layers[1] is the entry's position in the list, not its layer index: {32, "X"} is
  // the second entry and so is reported as layers[1].
  const Case cases[] = {
      {{{0, "Ground"}}, {}, "layer 0 must be \"Default\""},
      {{}, {}, "layer 0 must be \"Default\""},
      {{{0, "Default"}, {32, "X"}}, {}, "layers[1].index must be 0..31"},
      {{{0, "Default"}, {-1, "X"}}, {}, "layers[1].index must be 0..31"},
      {{{0, "Default"}, {1, "Default"}}, {}, "layers[1].name repeats \"Default\""},
      {{{0, "Default"}, {0, "B"}}, {}, "layers[1].index repeats layer 0"},
      {{{0, "Default"}, {2, ""}}, {}, "layers[1].name must not be empty"},
      {{{0, "Default"}}, {{"Default", "Gone"}}, "ignoredPairs[0] names an unknown layer"},
  };
  // A marker on a layer that no case mentions. If Apply replaced the table before it had checked
  // everything, this name would be gone after the first rejected case.
  PhysicsLayers::SetName(7, "Kept");
  for (const Case& c : cases) {
    const auto result = PhysicsLayers::Apply(*Settings(c.layers, c.ignored));
    EXPECT_FALSE(result) << c.fault;
    EXPECT_EQ(result.error, std::string("Layers: ") + c.fault);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Kept"), 7) << c.fault;
  }
}

TEST_F(LayersTest, AMissingOrMalformedAssetIsReportedAndChangesNothing) {
  Airturn::Test::TempDir dir;
  Engine::RegisterPhysicsTypes();
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  // The unknown key "colour" is the only thing wrong here, and the error has to name it.
  dir.Write(
      "physics/Layers.json",
      R"({"type": "PhysicsLayerSettings", "layers": [{"index": 0, "name": "Default", "colour": 2}]})");
  PhysicsLayers::SetName(7, "Kept");
  Engine::LogCapture quiet;
  auto result = PhysicsLayers::Load();
  EXPECT_NE(result.error.find("colour"), std::string::npos) << result.error;
  result = PhysicsLayers::Load("physics/Elsewhere");
  EXPECT_FALSE(result);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Kept"), 7);
}

}  // namespace
