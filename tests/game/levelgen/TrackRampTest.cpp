// A track piece laid from its measures: the top faces join end to end along the profile.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Scene.h"

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/levelgen/TrackRamp.h"

namespace Game {
namespace {

// The top face's front and back edge centres of a laid box, in world space.
std::pair<glm::vec3, glm::vec3> TopEdges(const Engine::SceneObject& piece) {
  const Engine::Transform& t = piece.transform();
  const glm::vec3 s = t.localScale();
  // Half the box's height along its own up axis, so the edges returned lie on the top face, not at
  // mid-height. The local scale serves as the box's size.
  const glm::vec3 up = t.rotation() * glm::vec3(0, s.y * 0.5f, 0);
  const glm::vec3 along = t.rotation() * glm::vec3(0, 0, s.z * 0.5f);
  return {t.position() + up - along, t.position() + up + along};
}

TEST(TrackRampTest, SegmentsFollowTheProfileWithoutGaps) {
  Engine::Loop loop;
  const struct {
    float height;
    Engine::AnimationCurve profile;
  } cases[] = {{2, Engine::AnimationCurve::Linear(0, 0, 1, 1)},
               {-3, Engine::AnimationCurve::Linear(0, 0, 1, 1)}};
  for (const auto& c : cases) {
    // Built detached so that the measures are set before attaching, after which the segments must
    // already exist.
    auto root = Engine::SceneObject::CreateDetached("ramp");
    root->transform().SetPosition({0, 1, 10});
    TrackRamp& ramp = root->AddComponent<TrackRamp>();
    ramp.length = 6;
    ramp.height = c.height;
    ramp.profile = c.profile;
    ramp.segments = 4;
    Engine::SceneObject& r = Engine::SceneObject::Attach(std::move(root), {});
    ASSERT_EQ(r.childCount(), 4u);
    // The ramp's own position: the first segment has to start exactly there.
    glm::vec3 previousEnd(0, 1, 10);
    for (std::size_t i = 0; i < r.childCount(); ++i) {
      const auto [start, end] = TopEdges(r.child(i));
      EXPECT_LT(glm::distance(start, previousEnd), 1e-4f) << "segment " << i;
      // `HeightAt` works relative to the ramp, so the root's y of 1 and z of 10 are taken off. For
      // the rise of 2, the last edge at z 16 reads `HeightAt(6)` and must sit at y 3.
      EXPECT_NEAR(end.y - 1, ramp.HeightAt(end.z - 10), 1e-4f);
      EXPECT_NE(r.child(i).GetComponent<Engine::BoxCollider>(), nullptr);
      // Carried to the next segment, whose start must meet this end; a gap or a step between boxes
      // fails there.
      previousEnd = end;
    }
    EXPECT_NEAR(previousEnd.y, 1 + c.height, 1e-4f);
    EXPECT_NEAR(previousEnd.z, 16, 1e-4f);
    Engine::DestroyImmediate(r);
  }
}

}  // namespace
}  // namespace Game
