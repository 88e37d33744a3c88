/*
 * Checks the two lookups of CoreDef on definitions built in memory: which band of levels an index
 * falls in, and which rotation step a turn has reached. Bands are matched by running through their
 * counts in list order, while steps are matched by their rotation whatever their order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/CoreDef.h"

namespace Game {
namespace {

// Replaces all bands, so references from an earlier GetLevel no longer hold.
void SetBands(CoreDef& def, const std::vector<int32_t>& counts) {
  def.levels.clear();
  for (int32_t count : counts) {
    def.levels.emplace_back();
    def.levels.back().levelCount = count;
  }
}

TEST(CoreDef, GetLevelFindsTheBandOfAnIndex) {
  struct Case {
    std::vector<int32_t> counts;
    int64_t index;
    std::size_t band;
  };
  // With counts 3 and 5, the first band covers indices 0 to 2 and the second 3 to 7. Index 8 and
  // beyond stay in the last band, and -1 falls in the first.
  const Case cases[] = {
      {{3, 5}, 0, 0},
      {{3, 5}, 2, 0},
      {{3, 5}, 3, 1},
      {{3, 5}, 7, 1},
      {{3, 5}, 8, 1},
      {{3, 5}, 1'000'000'000'000, 1},
      {{3, 5}, -1, 0},
      {{0, 4}, 0, 1},
      {{4, 0}, 4, 1},  // an empty band only as the last one
      {{4, 0, 2}, 4, 2},
      {{5}, 99, 0},
      // Counts summing past 32 bits keep counting instead of wrapping.
      {{2147483647, 2147483647, 1}, 4294967293, 1},
      {{2147483647, 2147483647, 1}, 4294967294, 2},
  };
  CoreDef def;
  for (const Case& c : cases) {
    SetBands(def, c.counts);
    // Comparing addresses shows that the band itself is returned, not an equal copy.
    EXPECT_EQ(&def.GetLevel(c.index), &def.levels[c.band]) << "index " << c.index;
  }
}

TEST(CoreDef, GetLevelWithoutBandsGivesAnEmptyBandAndWarns) {
  Engine::LogCapture log;
  const CoreDef def;
  const LevelDef& band = def.GetLevel(3);
  EXPECT_EQ(band.sectionCount, 0);
  EXPECT_TRUE(band.randomDiffPool.empty());
  EXPECT_TRUE(band.forcedSections.empty());
  EXPECT_EQ(
      log.Count(Engine::LogLevel::Warning, "CoreDef has no level bands: an empty band is used"),
      1u);
}

TEST(CoreDef, GetRotationStepPicksTheHighestReachedStep) {
  CoreDef def;
  // Two steps share 720 on purpose: the one listed first wins, so 1080 gives 25 coins and not 40.
  def.rotationSteps = {{360, 10}, {720, 25}, {720, 40}};
  const struct {
    float rotation;
    std::optional<RotationStep> step;
  } cases[] = {
      {719, RotationStep{360, 10}}, {720, RotationStep{720, 25}}, {1080, RotationStep{720, 25}},
      {360, RotationStep{360, 10}}, {359.9f, std::nullopt},       {0, std::nullopt},
      {-360, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(def.GetRotationStep(c.rotation), c.step) << c.rotation;

  def.rotationSteps = {{720, 25}, {0, 1}};  // list order does not matter
  EXPECT_EQ(def.GetRotationStep(800), (RotationStep{720, 25}));
  EXPECT_EQ(def.GetRotationStep(0), (RotationStep{0, 1}));
}

TEST(CoreDef, NoStepsGiveNothing) {
  const CoreDef def;
  for (float rotation : {-720.0f, 0.0f, 360.0f, 1e9f}) EXPECT_FALSE(def.GetRotationStep(rotation));
}

}  // namespace
}  // namespace Game
