// The track as the bot reads it: heights and slopes of the pieces, none over a gap.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/levelgen/TrackProfile.h"

namespace Game {
namespace {

void AddRamp(Engine::SceneObject& section, glm::vec3 at, float length, float height) {
  Engine::SceneObject& piece = Engine::SceneObject::Create("piece", section);
  piece.transform().SetLocalPosition(at);
  TrackRamp& ramp = piece.AddComponent<TrackRamp>();
  ramp.length = length;
  ramp.height = height;
  ramp.segments = 1;
}

TEST(TrackProfileTest, ReadsHeightsAndSlopesAndGaps) {
  Engine::Loop loop;
  auto root = Engine::SceneObject::CreateDetached("section");
  root->transform().SetPosition({0, 0, 5});
  // Written out of order: a 45° slope after a gap, a flat first.
  AddRamp(*root, {0, 1, 10}, 2, 2);
  AddRamp(*root, {0, 0, 0}, 6, 0);
  Engine::SceneObject& section = Engine::SceneObject::Attach(std::move(root), {});
  TrackProfile track;
  track.Build(section);
  const struct {
    float z;
    bool ground;
    float height, slope;
  } cases[] = {{4, false, 0, 0},  {5, true, 0, 0},   {8, true, 0, 0},   {11, true, 0, 0},
               {13, false, 0, 0}, {16, true, 2, 45}, {17, true, 3, 45}, {18, false, 0, 0}};
  for (const auto& c : cases) {
    const std::optional<TrackProfile::Ground> g = track.At(c.z);
    ASSERT_EQ(g.has_value(), c.ground) << "z " << c.z;
    if (!g) continue;
    EXPECT_NEAR(g->height, c.height, 1e-3f) << "z " << c.z;
    EXPECT_NEAR(g->slope, c.slope, 0.1f) << "z " << c.z;
  }
  Engine::DestroyImmediate(section);
  EXPECT_FALSE(track.At(8)) << "a destroyed piece is no ground";
}

}  // namespace
}  // namespace Game
