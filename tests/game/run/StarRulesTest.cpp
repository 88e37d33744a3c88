#include <gtest/gtest.h>

#include "game/run/StarRules.h"

namespace Game {
namespace {

// One star for each of clearing, beating par and a landing of two turns, in every combination;
// each boundary taken from both sides.
TEST(StarRules, OneStarForEachOfClearParAndATwoTurnLanding) {
  const struct {
    bool cleared;
    double seconds, par;
    int32_t turns;
    int32_t stars;
  } cases[] = {
      {true, 30, 40, 0, 2},  {true, 30, 40, 1, 2},  {true, 30, 40, 2, 3},  {true, 30, 40, 5, 3},
      {true, 45, 40, 2, 2},  {true, 45, 40, 1, 1},  {true, 40, 40, 0, 1},  {true, 39.99, 40, 0, 2},
      {true, 45, 40, -3, 1}, {false, 30, 40, 2, 0}, {false, 45, 40, 0, 0}, {true, 0.5, 0, 0, 1},
      {true, 0.5, 0, 2, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StarRules::Earned(c.cleared, c.seconds, c.par, c.turns), c.stars)
        << "cleared " << c.cleared << ", " << c.seconds << " s against " << c.par << ", " << c.turns
        << " turns";
}

}  // namespace
}  // namespace Game
