// The ride's loops follow the wheel and the turn, and fall silent where they should.
#include <gtest/gtest.h>

#include "game/sound/RiderSounds.h"

namespace Game {
namespace {

TEST(RiderSounds, RollingFollowsTheWheelOnTheGroundAndTheWhooshTheTurnInTheAir) {
  // Caps and resting pitch are read from the object itself, so retuning them moves the expected
  // values too; the less-than checks still need their quieter side to stay under the cap.
  RiderSounds s;
  EXPECT_FLOAT_EQ(s.RollVolume(0, true), 0) << "a still wheel is silent";
  EXPECT_LT(s.RollVolume(5, true), s.RollVolume(15, true));
  EXPECT_FLOAT_EQ(s.RollVolume(200, true), s.rollVolume) << "capped";
  EXPECT_FLOAT_EQ(s.RollVolume(-15, true), s.RollVolume(15, true)) << "either way round";
  EXPECT_FLOAT_EQ(s.RollVolume(15, false), 0) << "no ground, no rolling";
  EXPECT_LT(s.RollPitch(2), s.RollPitch(25));
  EXPECT_FLOAT_EQ(s.RollPitch(0), s.rollPitchAtRest);

  EXPECT_FLOAT_EQ(s.WhooshVolume(400, false), 0) << "on the ground, no whoosh";
  EXPECT_LT(s.WhooshVolume(100, true), s.WhooshVolume(400, true));
  // The negative speed checks two rules at once: direction does not matter, and the volume stops
  // at its cap.
  EXPECT_FLOAT_EQ(s.WhooshVolume(-2000, true), s.whooshVolume);
  EXPECT_LT(s.WhooshPitch(0), s.WhooshPitch(-540));
}

}  // namespace
}  // namespace Game
