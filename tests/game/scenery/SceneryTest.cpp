// The scenery's rules: where a parallax band stands, the earth under a track piece, which theme
// a level wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/flow/CoreDef.h"
#include "game/levelgen/TrackRamp.h"
#include "game/scenery/ParallaxLayer.h"
#include "game/scenery/TrackFill.h"
#include "game/scenery/WorldDresser.h"

namespace Game {
namespace {

TEST(ParallaxLayer, SlidesByItsShareOfTheCameraAndJumpsWholeTilesToStayCentred) {
  const struct {
    float home, camera, follow, tile;
  } cases[] = {{5, 100, 0, 0},      {5, 100, 1, 0},         {5, 100, 0.5f, 0}, {0, 1000, 0.3f, 160},
               {-40, 37, 0.6f, 90}, {10, -500, 0.25f, 160}, {0, 0, 0.8f, 280}};
  for (const auto& c : cases) {
    // For home 0, camera 1000, share 0.3 and tile 160 the band slides to 300, 700 short of the
    // camera; four tiles bring it to 940, within the 80 allowed.
    const float z = ParallaxLayer::PlaceZ(c.home, c.camera, c.follow, c.tile);
    const float slid = c.home + c.camera * c.follow;
    // Tile 0 means a band that does not repeat: it may drift any distance from the camera, and the
    // division by the tile below must not be reached.
    if (c.tile == 0) {
      EXPECT_FLOAT_EQ(z, slid);
      continue;
    }
    EXPECT_LE(std::abs(z - c.camera), c.tile * 0.5f + 1e-3f) << c.camera;
    const float tiles = (z - slid) / c.tile;
    EXPECT_NEAR(tiles, std::round(tiles), 1e-3f) << "off by whole tiles only";
  }
  // A camera moving a little moves a band by its share, unless it jumps a tile.
  const float a = ParallaxLayer::PlaceZ(0, 10, 0.25f, 160);
  // The bands stand at 2.5 and 3.5, both well within half a tile (80) of their cameras, so no jump
  // hides the step of 4 × 0.25 = 1.
  const float b = ParallaxLayer::PlaceZ(0, 14, 0.25f, 160);
  EXPECT_FLOAT_EQ(b - a, 1);
}

// The top of the fill at `z`: the highest piece covering it.
float FillTopAt(const std::vector<TrackFill::Piece>& pieces, float z) {
  // Stays this low when no piece covers z, so a hole in the fill fails the gap check instead of
  // passing unnoticed.
  float top = -1e9f;
  for (const TrackFill::Piece& p : pieces) {
    const float z0 = p.position.z - p.scale.z * 0.5f, z1 = p.position.z + p.scale.z * 0.5f;
    if (z < z0 || z > z1) continue;
    const float low = p.position.y - p.scale.y * 0.5f;
    float pieceTop = p.position.y + p.scale.y * 0.5f;
    // A wedge's top rises along z from its low edge, or falls if it faces back. One unit high and
    // a quarter of the way along, it stands at 0.25, or 0.75 facing back.
    if (p.mesh == Engine::PrimitiveMesh::Wedge) {
      const float share = (z - z0) / (z1 - z0);
      pieceTop = low + p.scale.y * (p.facesBack ? 1 - share : share);
    }
    top = std::max(top, pieceTop);
  }
  return top;
}

TEST(TrackFill, FillsUnderEveryPieceUpToJustBelowItsTopAndNeverAboveIt) {
  const struct {
    const char* name;
    float height;
    Engine::AnimationCurve profile;
  } cases[] = {
      {"flat", 0, Engine::AnimationCurve::Linear(0, 0, 1, 1)},
      {"kicker", 2.5f, Engine::AnimationCurve::Linear(0, 0, 1, 1)},
      {"drop", -3, Engine::AnimationCurve::Linear(0, 0, 1, 1)},
      {"gentle", 0.8f, Engine::AnimationCurve::Linear(0, 0, 1, 1)},
      {"roller", 1.5f, Engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})},
  };
  for (const auto& c : cases) {
    TrackRamp ramp;
    ramp.length = 8;
    ramp.height = c.height;
    ramp.profile = c.profile;
    ramp.segments = 8;
    // Below even the drop's end at -3, so each profile has room for fill beneath it.
    const float bottom = -6;
    const auto pieces = TrackFill::PiecesFor(ramp, bottom);
    ASSERT_FALSE(pieces.empty()) << c.name;
    if (c.height == 0) {
      EXPECT_EQ(pieces.size(), 1u) << "a flat piece is one box";
    }
    // Starting at 0.05 keeps the samples off the joints between the eight one-metre segments,
    // where two pieces meet and the higher would win.
    for (float z = 0.05f; z < ramp.length; z += 0.1f) {
      const float track = ramp.HeightAt(z);
      const float top = FillTopAt(pieces, z);
      EXPECT_LE(top, track + 1e-4f) << c.name << " pokes through at z " << z;
      // The slab is half a metre thick: what it does not hide would show the sky.
      EXPECT_GT(top, track - ramp.thickness * 0.8f) << c.name << " leaves a gap at z " << z;
    }
    // Wedges are left out, since only a box has to reach the ground. With no box at all this stays
    // huge and the check fails.
    float lowest = 1e9f;
    for (const TrackFill::Piece& p : pieces)
      if (p.mesh == Engine::PrimitiveMesh::Box)
        lowest = std::min(lowest, p.position.y - p.scale.y * 0.5f);
    EXPECT_LE(lowest, bottom + 1e-4f) << c.name << " reaches the ground";
  }
}

TEST(WorldDresser, ALevelWearsTheThemeOfItsBandRoundAndRound) {
  CoreDef def;
  for (const int32_t count : {3, 7, 10, 1}) {
    LevelDef band;
    band.levelCount = count;
    def.levels.push_back(band);
  }
  // The bands start at levels 0, 3, 10 and 20, and the band's index wraps by the number of themes:
  // level 20 is in band 3, so with three themes it wears theme 0. Level 400 lies past the 21
  // levels defined and keeps the last band, 3. With no themes the answer is 0.
  const struct {
    int64_t level;
    std::size_t themes, want;
  } cases[] = {{0, 3, 0},  {2, 3, 0},   {3, 3, 1},  {9, 3, 1}, {10, 3, 2},
               {20, 3, 0}, {400, 4, 3}, {20, 1, 0}, {5, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(WorldDresser::ThemeIndex(def, c.level, c.themes), c.want) << c.level;
}

}  // namespace
}  // namespace Game
