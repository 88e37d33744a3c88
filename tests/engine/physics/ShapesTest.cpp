/*
 * Drops bodies with different collider shapes onto the ground and checks where they come to rest,
 * then covers triangle meshes as static ground, on a moving body and with bad indices. The
 * fixture's scene supplies the world and the loop; a test builds its objects, runs a number of
 * 0.02 s frames and reads back positions, contacts, queries or log entries. Results that depend on
 * falling need enough frames for the body to land and settle.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::SceneObject;

// The eight corners of a cube of edge 1 around the origin.
std::vector<glm::vec3> CubeCorners() {
  std::vector<glm::vec3> v;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) v.emplace_back(x, y, z);
  return v;
}

class ShapesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }
  PhysicsScene scene;
};

TEST_F(ShapesTest, EachShapeRestsOnTheGroundAtItsOwnSize) {
  struct Case {
    const char* what;
    float scale;
    float restHeight;  // of the object's origin above the ground's top
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*add)(SceneObject&);
  };
  // Each height is the distance from the origin down to the shape's lowest point. The scaled
  // sphere gives 0.3 * 2 = 0.6; the lying capsule gives its radius, since its height of 1.2 runs
  // along Z; the box raised by 0.3 reaches 0.5 - 0.3 = 0.2 below the origin.
  const Case cases[] = {
      {"box", 1, 0.5f, [](SceneObject& o) { o.AddComponent<Engine::BoxCollider>(); }},
      {"box, object scaled 2", 2, 1.0f,
       [](SceneObject& o) { o.AddComponent<Engine::BoxCollider>(); }},
      {"sphere", 1, 0.3f,
       [](SceneObject& o) { o.AddComponent<Engine::SphereCollider>().SetRadius(0.3f); }},
      {"sphere, object scaled 2", 2, 0.6f,
       [](SceneObject& o) { o.AddComponent<Engine::SphereCollider>().SetRadius(0.3f); }},
      {"capsule lying along Z", 1, 0.25f,
       [](SceneObject& o) {
         auto& c = o.AddComponent<Engine::CapsuleCollider>();
         c.SetRadius(0.25f);
         c.SetHeight(1.2f);
         c.SetDirection(Engine::CapsuleAxis::Z);
       }},
      {"box with a centre offset", 1, 0.2f,
       [](SceneObject& o) {
         auto& b = o.AddComponent<Engine::BoxCollider>();
         b.SetCenter({0, 0.3f, 0});
       }},
      {"convex hull of a cube", 1, 0.5f,
       [](SceneObject& o) {
         auto& m = o.AddComponent<Engine::MeshCollider>();
         m.SetConvex(true);
         m.SetMesh(CubeCorners(), {});
       }},
  };
  MakeStaticBox("ground", {0, -0.5f, 0}, {60, 1, 10}, GroundLayer());
  std::vector<SceneObject*> objects;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SceneObject& o = SceneObject::Create(cases[i].what);
    // The seven objects stand at x = -12 to 12, 4 m apart, so even the box of edge 2 cannot touch
    // a neighbour.
    o.transform().SetPosition({4.0f * static_cast<float>(i) - 12.0f, 2.0f, 0});
    o.transform().SetLocalScale(glm::vec3(cases[i].scale));
    Engine::MotionConstraints upright;
    // With rotation frozen nothing can tip or roll, so the final height depends on the shape
    // alone.
    upright.freezeRotationX = upright.freezeRotationY = upright.freezeRotationZ = true;
    o.AddComponent<Engine::RigidBody>().SetConstraints(upright);
    cases[i].add(o);
    objects.push_back(&o);
  }
  // Three seconds of simulated time, for the fall from y = 2 and for settling to within 1 cm.
  scene.loop.RunFrames(150);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(objects[i]->transform().position().y, cases[i].restHeight, 0.01f) << cases[i].what;
}

TEST_F(ShapesTest, AStaticTriangleMeshIsGroundForBodiesAndQueries) {
  auto& mesh = SceneObject::Create("ramp").AddComponent<Engine::MeshCollider>();
  mesh.SetLayer(GroundLayer());
  // Two triangles form a square of 10 m. Both are wound so that their normals point up, towards
  // the falling ball.
  mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  Engine::RigidBody& ball = MakeBall("ball", {0, 1, 0}, 0.25f);
  ContactRecorder& rec = ball.sceneObject().AddComponent<ContactRecorder>();
  scene.loop.RunFrames(100);
  EXPECT_NEAR(ball.position().y, 0.25f, 0.01f);
  // The ball lands on the diagonal shared by both triangles and then stays there, yet the mesh
  // must report a single enter.
  ASSERT_EQ(rec.collisions.size(), 1u);
  EXPECT_EQ(rec.collisions[0].collider.Get(), &mesh);
  EXPECT_EQ(
      Engine::Physics::OverlapSphere({3, 0, 3}, 0.1f, Engine::PhysicsLayers::GetMask("Ground")),
      std::vector<Engine::Collider*>{&mesh});
  // The sphere reaches back only to x = 5.9, and the mesh ends at 5.
  EXPECT_FALSE(Engine::Physics::CheckSphere({6, 0, 0}, 0.1f));
}

TEST_F(ShapesTest, ATriangleMeshOnABodyIsLeftOutWithAWarning) {
  Engine::LogCapture log;
  MakeStaticBox("ground", {0, -0.5f, 0}, {10, 1, 10}, GroundLayer());
  SceneObject& o = SceneObject::Create("bad");
  o.transform().SetPosition({0, 1, 0});
  o.AddComponent<Engine::RigidBody>();
  o.AddComponent<Engine::MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  scene.loop.RunFrames(60);
  // One warning in total, not one for each of the 60 frames.
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                      "A triangle-mesh collider cannot move with a body; make it convex"),
            1u);
  // Had the mesh collided, the body would have stopped near y = 0; below -1 it has passed the
  // ground's underside.
  EXPECT_LT(o.transform().position().y, -1.0f);  // nothing of it touches the ground
}

TEST_F(ShapesTest, AMeshWithBadIndicesBuildsNothing) {
  auto& mesh = SceneObject::Create("broken").AddComponent<Engine::MeshCollider>();
  // Three vertices allow indices 0 to 2, so 7 points outside the list.
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  EXPECT_FALSE(Engine::Physics::CheckSphere({0.2f, 0, 0.2f}, 0.1f));
  // A valid mesh on the same collider must take effect at once: the query below runs without a
  // frame or a sync.
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  EXPECT_TRUE(Engine::Physics::CheckSphere({0.2f, 0, 0.2f}, 0.1f));
}

}  // namespace
