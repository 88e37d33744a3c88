#include <gtest/gtest.h>

#include "engine/physics/PhysicsLayers.h"
#include "tests/support/TestSupport.h"

namespace {

using Engine::PhysicsLayers;

class LayersTest : public ::testing::Test {
 protected:
  ~LayersTest() override { PhysicsLayers::Reset(); }
  Airturn::Test::TempDir dir;
};

TEST_F(LayersTest, TheGameFileNamesDefaultAndGround) {
  const auto result =
      PhysicsLayers::Load(Airturn::Test::SourceDir() / "assets/physics/Layers.json");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
  const int ground = PhysicsLayers::NameToLayer("Ground");
  ASSERT_GT(ground, 0);
  EXPECT_EQ(PhysicsLayers::GetMask("Ground"), uint32_t{1} << ground);
  EXPECT_EQ(PhysicsLayers::LayerToName(ground), "Ground");
  EXPECT_EQ(PhysicsLayers::GetMask("Nowhere"), 0u);
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
}

TEST_F(LayersTest, IgnoredPairsAreSymmetricAndLeaveOthersColliding) {
  const auto file = dir.Write("Layers.json", R"({"layers": [{"index": 0, "name": "Default"},
      {"index": 3, "name": "Rider"}, {"index": 5, "name": "Bike"}], "ignoredPairs": [["Rider", "Bike"]]})");
  ASSERT_TRUE(PhysicsLayers::Load(file).ok());
  EXPECT_FALSE(PhysicsLayers::Collides(3, 5));
  EXPECT_FALSE(PhysicsLayers::Collides(5, 3));
  EXPECT_TRUE(PhysicsLayers::Collides(3, 3));
  EXPECT_TRUE(PhysicsLayers::Collides(0, 5));
  EXPECT_EQ(PhysicsLayers::CollisionMask(3) & (1u << 5), 0u);
  PhysicsLayers::IgnoreLayerCollision(3, 5, false);
  EXPECT_TRUE(PhysicsLayers::Collides(5, 3));
}

TEST_F(LayersTest, AFaultyFileIsRejectedWithItsMemberAndChangesNothing) {
  struct Case {
    const char* json;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"layers": [{"index": 0, "name": "Default"}], "extra": 1})", "unknown member \"extra\""},
      {R"({"layers": [{"index": 0, "name": "Ground"}]})", "layer 0 must be \"Default\""},
      {R"({"layers": [{"index": 0, "name": "Default"}, {"index": 32, "name": "X"}]})",
       "layers[1].index"},
      {R"({"layers": [{"index": 0, "name": "Default"}, {"index": 1, "name": "Default"}]})",
       "layers[1].name repeats"},
      {R"({"layers": [{"index": 0, "name": "Default"}, {"index": 0, "name": "B"}]})",
       "layers[1].index repeats"},
      {R"({"layers": [{"index": 0, "name": "Default"}], "ignoredPairs": [["Default", "Gone"]]})",
       "ignoredPairs[0] names an unknown layer"},
      {R"({"layers": [{"index": 0, "name": "Default", "colour": 2}]})", "layers[0] must be"},
      {R"([1, 2])", "must hold an object"},
      {R"({"layers": )", "not valid JSON"},
  };
  PhysicsLayers::SetName(7, "Kept");
  for (const Case& c : cases) {
    const auto file = dir.Write("Bad.json", c.json);
    const auto result = PhysicsLayers::Load(file);
    EXPECT_FALSE(result.ok()) << c.json;
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Bad.json"), std::string::npos) << result.error;
    EXPECT_EQ(PhysicsLayers::NameToLayer("Kept"), 7) << c.json;
  }
  EXPECT_FALSE(PhysicsLayers::Load(dir.path() / "missing.json").ok());
}

}  // namespace
