/*
 * Runs one LevelStars through a sequence of results, checking after each step that only an
 * improvement is kept and the total follows.
 */
#include <gtest/gtest.h>

#include "game/data/LevelStars.h"

namespace Game {
namespace {

TEST(LevelStars, EachLevelKeepsItsBestAndTheTotalAddsThemUp) {
  LevelStars stars;
  EXPECT_EQ(stars.Total(), 0);
  EXPECT_EQ(stars.Of(7), 0);
  const struct {
    int64_t level;
    int32_t stars;
    bool kept;
    int64_t total;
  } steps[] = {
      {0, 1, true, 1},  {0, 3, true, 3}, {0, 2, false, 3}, {0, 3, false, 3},
      {5, 0, false, 3}, {5, 2, true, 5}, {-1, 1, true, 6},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(stars.Keep(s.level, s.stars), s.kept) << s.level << " " << s.stars;
    EXPECT_EQ(stars.Total(), s.total) << s.level << " " << s.stars;
  }
  EXPECT_EQ(stars.Of(0), 3);
  EXPECT_EQ(stars.Of(5), 2);
}

}  // namespace
}  // namespace Game
