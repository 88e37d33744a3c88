// The win zone: a contact anywhere in its tree frees the cubes, drops the walls and declares the
// win once, with a small and a big pulse; after death it opens but declares nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "engine/platform/DesktopAndroidDevice.h"
#include "game/rider/WinHandler.h"
#include "game/rider/WinZone.h"
#include "game/rider/WinZoneCubesGenerator.h"
#include "tests/engine/physics/PhysicsScenes.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using namespace Airturn::Test;
using Engine::Ref;
using Engine::SceneObject;

// The detached cube becomes the property of the returned template. Generators are given references
// to that template, so the caller keeps it alive while they use it.
std::unique_ptr<Engine::Template> CubeTemplate() {
  auto cube = SceneObject::CreateDetached("cube");
  cube->AddComponent<Engine::RigidBody>();
  cube->AddComponent<Engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  return std::make_unique<Engine::Template>(std::move(cube));
}

class EndOfLevelTest : public ::testing::Test {
 protected:
  EndOfLevelTest() {
    auto device = std::make_unique<Engine::DesktopAndroidDevice>();
    // The raw pointer is taken before ownership moves to the vibration service in the loop; it
    // stays usable as long as that service does.
    device_ = device.get();
    scene.loop.AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>(std::move(device)));
  }

  // A zone (walls, a 1x2x1 pile, a solid floor child) and, at `riderZ`, a falling rider box with
  // the win handler.
  void Build(float riderZ) {
    auto zoneRoot = SceneObject::CreateDetached("zone");
    // The zone component sits on the root while the colliders sit on its children, so a contact
    // has to be traced up the tree to find it.
    zone = &zoneRoot->AddComponent<Game::WinZone>();
    SceneObject& floor = SceneObject::Create("floor", Ref<SceneObject>(*zoneRoot));
    floor.AddComponent<Engine::BoxCollider>().SetSize({4, 0.2f, 4});
    wall = &SceneObject::Create("wall", Ref<SceneObject>(*zoneRoot));
    wall->transform().SetLocalPosition({0, 2, 2});
    zone->walls.emplace_back(*wall);
    SceneObject& pile = SceneObject::Create("pile", Ref<SceneObject>(*zoneRoot));
    // High above the rider's start at y 1, so the pile is not what the rider touches first.
    pile.transform().SetLocalPosition({0, 5, 1.5f});
    cubes = &pile.AddComponent<Game::WinZoneCubesGenerator>();
    cubes->cubesPrefabs.emplace_back(*cubeTemplate);
    cubes->size = {0.5f, 1, 0.5f};
    // Two cubes stacked in one column, giving one held cube at the bottom and one free cube above
    // it.
    cubes->count = {1, 2, 1};
    zone->cubesGenerator = *cubes;
    // Attached after the generator's template, size and count are set, because the tests expect
    // the pile to exist right after `Build`.
    SceneObject::Attach(std::move(zoneRoot), {});

    auto r = SceneObject::CreateDetached("rider");
    r->transform().SetPosition({0, 1, riderZ});
    r->AddComponent<Engine::RigidBody>();
    r->AddComponent<Engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    handler = &r->AddComponent<Game::WinHandler>();
    // Both handlers append to one string, which records the order of the events as well as their
    // number.
    handler->onReachEnd.Subscribe(*r, [this] { order += "reach "; });
    handler->onWin.Subscribe(*r, [this] { order += "win "; });
    rider = &SceneObject::Attach(std::move(r), {});
  }
  void Run(int frames) { scene.loop.RunFrames(frames); }
  // Index 0 is the bottom cube of the column; being kinematic is what holds it in place.
  bool BottomHeld() const { return cubes->allCubes()[0]->isKinematic(); }

  PhysicsScene scene;
  std::unique_ptr<Engine::Template> cubeTemplate = CubeTemplate();
  Engine::DesktopAndroidDevice* device_ = nullptr;
  Game::WinZone* zone = nullptr;
  Game::WinZoneCubesGenerator* cubes = nullptr;
  Game::WinHandler* handler = nullptr;
  SceneObject* wall = nullptr;
  SceneObject* rider = nullptr;
  std::string order;
};

TEST_F(EndOfLevelTest, ContactWithAChildColliderOfTheZoneWinsOnceWithTwoPulses) {
  ASSERT_TRUE(scene.layers) << scene.layers.error;
  Build(0);
  ASSERT_TRUE(BottomHeld());
  // The rider's underside starts at 0.75 and the floor's top is at 0.1, so it falls 0.65 and 50
  // frames leave time to spare.
  Run(50);  // the rider drops onto the zone's floor
  EXPECT_TRUE(handler->Won());
  EXPECT_FALSE(handler->PendingWin());
  EXPECT_EQ(handler->WinZone(), zone);
  // The end is reported as reached before the win, and each event comes once although the rider
  // stays on the floor.
  EXPECT_EQ(order, "reach win ");
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(BottomHeld());
  const auto& pulses = device_->vibratorCalls();
  ASSERT_EQ(pulses.size(), 2u);  // the stronger BIG is not held back by the SMALL just before
  EXPECT_EQ(pulses[0].ms, 25);
  EXPECT_EQ(pulses[1].ms, 300);

  // Again: the zone is opened again (harmless), nothing is declared.
  wall->SetActive(true);
  // Passes the wall rather than the floor that was hit: any child leads to the same zone.
  handler->CheckEnd(*wall);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_EQ(order, "reach win ");
  EXPECT_EQ(device_->vibratorCalls().size(), 2u);
}

TEST_F(EndOfLevelTest, ObjectsOutsideAnyZoneDoNothing) {
  Build(0);
  SceneObject& ground = SceneObject::Create("ground");
  // This object has no zone on itself or above it. No frame has run since `Build`, so the rider
  // has not fallen and nothing else could open the zone.
  handler->CheckEnd(ground);
  EXPECT_FALSE(handler->Won());
  EXPECT_TRUE(wall->activeSelf());
  EXPECT_TRUE(BottomHeld());
}

TEST_F(EndOfLevelTest, DisabledHandlerOpensTheZoneButDeclaresNothing) {
  Build(0);
  // Contacts still reach the disabled handler; what it skips is declaring the win, so the zone
  // reference, events and pulses stay unset.
  handler->SetEnabled(false);
  Run(50);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(BottomHeld());
  EXPECT_FALSE(handler->Won());
  EXPECT_EQ(handler->WinZone(), nullptr);
  EXPECT_EQ(order, "");
  EXPECT_TRUE(device_->vibratorCalls().empty());
}

TEST(WinZoneCubesGeneratorTest, GridIsCentredAndOnlyTheBottomLayerIsHeld) {
  Engine::Loop loop;
  auto cubeTemplate = CubeTemplate();
  const struct {
    glm::vec3 count, size;
    std::size_t cubes;
  } cases[] = {{{2, 3, 1}, {2, 3, 1}, 6}, {{0, 3, 1}, {2, 3, 1}, 0}, {{1, 2.5f, 1}, {1, 3, 1}, 3}};
  // A zero count on one axis empties the whole grid. A fractional count rounds the number of
  // layers up, as 2.5 gives three, while the spacing still divides by 2.5.
  for (const auto& c : cases) {
    auto root = SceneObject::CreateDetached("pile");
    auto& gen = root->AddComponent<Game::WinZoneCubesGenerator>();
    gen.cubesPrefabs.emplace_back(*cubeTemplate);
    gen.count = c.count;
    gen.size = c.size;
    SceneObject& pile = SceneObject::Attach(std::move(root), {});
    ASSERT_EQ(gen.allCubes().size(), c.cubes);
    EXPECT_EQ(pile.childCount(), c.cubes);
    for (const auto& body : gen.allCubes()) {
      const glm::vec3 p = body->transform().localPosition();
      // The centre of the lowest cell, measured from the pile's middle. A height of 3 in 3 layers
      // gives 0.5 - 1.5 = -1; in 2.5 layers it gives 0.6 - 1.5 = -0.9.
      const float bottom = (0.5f * c.size.y / c.count.y) - c.size.y * 0.5f;
      EXPECT_EQ(body->isKinematic(), std::abs(p.y - bottom) < 1e-4f) << p.y;
    }
    // Just the first case has its full layout compared: cells 1 wide and 1 high, centred on the
    // pile, put x at -0.5 and 0.5 and y at -1, 0 and 1.
    if (c.cubes == 6) {
      std::set<std::pair<float, float>> xy;
      for (const auto& body : gen.allCubes())
        xy.insert({body->transform().localPosition().x, body->transform().localPosition().y});
      const std::set<std::pair<float, float>> expected{{-0.5f, -1}, {-0.5f, 0}, {-0.5f, 1},
                                                       {0.5f, -1},  {0.5f, 0},  {0.5f, 1}};
      EXPECT_EQ(xy, expected);
    }
    // Generating again clears whatever is below first.
    SceneObject::Create("stray", Ref<SceneObject>(pile));
    gen.Generate();
    // Counted with no frame in between, so the stray child and the old cubes must be gone as soon
    // as `Generate` returns.
    EXPECT_EQ(pile.childCount(), c.cubes);
    gen.Activate();
    // Reads the list again, since the second `Generate` replaced the cubes; after `Activate` the
    // bottom layer is released too.
    for (const auto& body : gen.allCubes()) EXPECT_FALSE(body->isKinematic());
    Engine::DestroyImmediate(pile);
  }
}

}  // namespace
