// Physics step costs: the bike (one compound body, its control law and two wheel ground tests)
// riding a track of 30 static boxes beside 40 resting cubes, with the cubes awake and asleep;
// the same ride beside 1,000 idle triggers, next to raw Bullet with and without them; and the
// first frame after building levels of 440, 880 and 1,760 colliders; and the ride beside a
// tumbling 11-body, 10-joint ragdoll.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScenes.h"
#include "tests/engine/physics/RagdollRig.h"
#include "tests/game/rider/BikeFixture.h"

namespace {

using namespace Airturn::Test;

constexpr int kTrackBoxes = 30;
constexpr int kCubes = 40;
// The bike rides a lane beside the cubes and is put back at the start every few seconds, before
// it reaches the end of the track.
const glm::vec3 kBikeStart{2.5f, kWheelRadius + 0.01f, 0.0f};
constexpr int kStepsPerRide = 150;

struct RideScene {
  PhysicsScene scene;  // one 0.02 s frame is one fixed step
  Game::CoreDef def;
  BikeRig bike;
  std::vector<Engine::RigidBody*> cubes;

  RideScene() {
    TuneBike(def.bike);
    BuildTrack(kTrackBoxes);
    cubes = BuildCubes(kCubes);
    bike = BuildBike(def, kBikeStart);
    bike.controller->Accelerate = true;
  }
  void Restart() {
    bike.bike->transform().SetPosition(kBikeStart);
    bike.bike->transform().SetRotation(glm::quat(1, 0, 0, 0));
    bike.body->SetVelocity(glm::vec3(0.0f));
    bike.body->SetAngularVelocity(glm::vec3(0.0f));
  }
  bool CubesAsleep() const {
    for (const Engine::RigidBody* c : cubes)
      if (!c->IsSleeping()) return false;
    return true;
  }
};

void Ride(benchmark::State& state, RideScene& s, bool keepCubesAwake) {
  int steps = 0;
  for (auto _ : state) {
    if (keepCubesAwake)
      for (Engine::RigidBody* c : s.cubes) c->WakeUp();
    s.scene.loop.RunFrame();
    if (++steps % kStepsPerRide == 0) {
      state.PauseTiming();
      s.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["touching"] = static_cast<double>(s.scene.world.touchingPairs());
}

// Cubes awake (woken before every step, as if just settled): the full narrow phase runs.
void BM_StepBikeCubesAwake(benchmark::State& state) {
  RideScene s;
  s.scene.loop.RunFrames(50);  // the cubes settle, the bike gets going
  Ride(state, s, true);
}
BENCHMARK(BM_StepBikeCubesAwake)->Unit(benchmark::kMicrosecond);

// Cubes asleep: only the bike moves.
void BM_StepBikeCubesAsleep(benchmark::State& state) {
  RideScene s;
  for (int i = 0; i < 1000 && !s.CubesAsleep(); ++i) {
    s.scene.loop.RunFrame();
    if (i % kStepsPerRide == 0) s.Restart();
  }
  if (!s.CubesAsleep()) {
    state.SkipWithError("the cubes did not fall asleep");
    return;
  }
  Ride(state, s, false);
}
BENCHMARK(BM_StepBikeCubesAsleep)->Unit(benchmark::kMicrosecond);

// Contact bookkeeping at its worst: 1,000 balls dropped on one spot, so that every pair begins
// touching in the first step. Two frames (two steps) from a fresh pile, building not timed.
void BM_ThousandOverlappingBodiesTwoSteps(benchmark::State& state) {
  constexpr int kBodies = 1000;
  std::size_t touching = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto scene = std::make_unique<PhysicsScene>();
      for (int i = 0; i < kBodies; ++i)
        MakeBall("Ball",
                 glm::vec3(0.001f * static_cast<float>(i % 10),
                           1.0f + 0.001f * static_cast<float>(i / 10), 0.0f),
                 0.5f);
      state.ResumeTiming();
      scene->loop.RunFrame();
      scene->loop.RunFrame();
      state.PauseTiming();
      touching = scene->world.touchingPairs();
    }
    state.ResumeTiming();
  }
  state.counters["touching"] = static_cast<double>(touching);
}
BENCHMARK(BM_ThousandOverlappingBodiesTwoSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- 1,000 idle triggers: the engine's added cost next to raw Bullet's ---------------------------

constexpr int kCoinSections = 10;
constexpr int kCoinsPerSection = 100;
constexpr float kCoinRadius = 0.3f;

// Coin `i` of section `s`: beside the track, out of everyone's way, 10 by 10 per section.
glm::vec3 CoinPosition(int section, int i) {
  return {-10.0f + 0.8f * static_cast<float>(i % 10), 1.0f,
          12.0f * static_cast<float>(section) + 0.8f * static_cast<float>(i / 10)};
}

void BuildCoins() {
  for (int s = 0; s < kCoinSections; ++s) {
    Engine::SceneObject& section = Engine::SceneObject::Create("section");
    for (int i = 0; i < kCoinsPerSection; ++i) {
      Engine::SceneObject& coin = Engine::SceneObject::Create("coin", Engine::Ref(section));
      coin.transform().SetLocalPosition(CoinPosition(s, i));
      auto& sphere = coin.AddComponent<Engine::SphereCollider>();
      sphere.SetRadius(kCoinRadius);
      sphere.SetTrigger(true);
    }
  }
}

// The ride with the cubes asleep; the argument says whether the coins are there.
void BM_StepBikeBesideTriggers(benchmark::State& state) {
  RideScene s;
  if (state.range(0)) BuildCoins();
  for (int i = 0; i < 1000 && !s.CubesAsleep(); ++i) {
    s.scene.loop.RunFrame();
    if (i % kStepsPerRide == 0) s.Restart();
  }
  if (!s.CubesAsleep()) {
    state.SkipWithError("the cubes did not fall asleep");
    return;
  }
  Ride(state, s, false);
  state.counters["colliders"] = static_cast<double>(s.scene.world.colliderCount());
}
BENCHMARK(BM_StepBikeBesideTriggers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same scene in raw Bullet, set up as the engine sets it up (bounds updated for active
// objects only, static objects asleep): the track, the cubes, a box sliding down the lane in place
// of the bike, and the coins as static objects without contact response.
class RawScene {
 public:
  explicit RawScene(bool coins)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (int i = 0; i < kTrackBoxes; ++i) {
      const float z = 4.0f * static_cast<float>(i);
      AddStatic(Shape<btBoxShape>(btVector3(3.0f, 0.5f, 2.0f)),
                btVector3(0.0f, -0.5f - 0.1f * static_cast<float>(i), z), 0);
    }
    for (int i = 0; i < kCubes; ++i) {
      const float z = 20.5f + 1.0f * static_cast<float>(i / 4);
      const float top = -0.1f * static_cast<float>(static_cast<int>((z + 2.0f) / 4.0f));
      cubes_.push_back(AddBody(Shape<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)),
                               btVector3(-1.5f + static_cast<float>(i % 4), top + 0.25f, z)));
    }
    bike_ = AddBody(Shape<btBoxShape>(btVector3(0.2f, 0.4f, 0.8f)),
                    btVector3(kBikeStart.x, 0.5f, kBikeStart.z));
    if (coins) {
      btCollisionShape* coin = Shape<btSphereShape>(kCoinRadius);
      for (int s = 0; s < kCoinSections; ++s)
        for (int i = 0; i < kCoinsPerSection; ++i) {
          const glm::vec3 p = CoinPosition(s, i);
          AddStatic(coin, btVector3(p.x, p.y, p.z), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
  }
  ~RawScene() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  void Step(int step) {
    if (step % kStepsPerRide == 0) {
      bike_->setCenterOfMassTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(kBikeStart.x, 0.5f, kBikeStart.z)));
      bike_->activate(true);
    }
    bike_->setLinearVelocity(btVector3(0, bike_->getLinearVelocity().y(), 6.0f));
    world_.stepSimulation(0.02f, 0, 0.02f);
  }
  bool CubesAsleep() const {
    for (const btRigidBody* c : cubes_)
      if (c->isActive()) return false;
    return true;
  }

 private:
  template <class S, class... A>
  btCollisionShape* Shape(A... args) {
    shapes_.push_back(std::make_unique<S>(args...));
    return shapes_.back().get();
  }
  void AddStatic(btCollisionShape* shape, const btVector3& at, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | flags);
    o->forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(o.get());
    objects_.push_back(std::move(o));
  }
  btRigidBody* AddBody(btCollisionShape* shape, const btVector3& at) {
    btVector3 inertia;
    shape->calculateLocalInertia(1.0f, inertia);
    auto b = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, shape, inertia));
    b->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody* raw = b.get();
    world_.addRigidBody(raw);
    objects_.push_back(std::move(b));
    return raw;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<btRigidBody*> cubes_;
  btRigidBody* bike_ = nullptr;
};

void BM_RawBulletStepBesideTriggers(benchmark::State& state) {
  RawScene s(state.range(0) != 0);
  int step = 1;
  for (int i = 0; i < 1000 && !s.CubesAsleep(); ++i) s.Step(step++);
  if (!s.CubesAsleep()) {
    state.SkipWithError("the cubes did not fall asleep");
    return;
  }
  for (auto _ : state) s.Step(step++);
}
BENCHMARK(BM_RawBulletStepBesideTriggers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- The first frame after building a level ----------------------------------------------------

constexpr int kSectionColliders = 44;

// One section of a level: 36 static track boxes, 4 coin triggers and 4 kinematic obstacles of one
// box each, all below the section's object.
void BuildSection(int index) {
  Engine::SceneObject& section = Engine::SceneObject::Create("section");
  section.transform().SetPosition({0.0f, 0.0f, 40.0f * static_cast<float>(index)});
  const auto child = [&section](const glm::vec3& at) -> Engine::SceneObject& {
    Engine::SceneObject& o = Engine::SceneObject::Create("part", Engine::Ref(section));
    o.transform().SetLocalPosition(at);
    return o;
  };
  for (int i = 0; i < 36; ++i)
    child({static_cast<float>(i % 3) * 2.0f, -0.5f, static_cast<float>(i / 3)})
        .AddComponent<Engine::BoxCollider>()
        .SetSize({2.0f, 1.0f, 1.0f});
  for (int i = 0; i < 4; ++i) {
    auto& coin =
        child({0.0f, 1.0f, 3.0f * static_cast<float>(i)}).AddComponent<Engine::SphereCollider>();
    coin.SetRadius(kCoinRadius);
    coin.SetTrigger(true);
  }
  for (int i = 0; i < 4; ++i) {
    Engine::SceneObject& obstacle = child({2.0f, 0.5f, 3.0f * static_cast<float>(i) + 1.5f});
    obstacle.AddComponent<Engine::RigidBody>().SetKinematic(true);
    obstacle.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  }
}

// The argument is the level's collider count; the level is built and destroyed untimed.
void BM_FirstFrameAfterBuildingLevel(benchmark::State& state) {
  PhysicsScene scene;
  const int sections = static_cast<int>(state.range(0)) / kSectionColliders;
  scene.loop.RunFrames(2);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < sections; ++i) BuildSection(i);
    state.ResumeTiming();
    scene.loop.RunFrame();
    state.PauseTiming();
    while (scene.loop.scene().rootCount() > 0)
      Engine::DestroyImmediate(scene.loop.scene().root(scene.loop.scene().rootCount() - 1));
    state.ResumeTiming();
  }
  state.counters["per_collider"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirstFrameAfterBuildingLevel)
    ->Arg(440)
    ->Arg(880)
    ->Arg(1760)
    ->Unit(benchmark::kMillisecond);

// --- A ragdoll of 11 bodies and 10 joints ------------------------------------------------------

// The ride with the cubes awake and a ragdoll tumbling beside the track: dropped afresh every ride
// so that it is always falling, landing or settling, never asleep.
void BM_StepBikeCubesAwakeWithRagdoll(benchmark::State& state) {
  RideScene s;
  const glm::vec3 drop{-4.0f, 1.0f, 6.0f};
  RagdollRig rig = BuildRagdoll(drop);
  s.scene.loop.RunFrames(50);
  int steps = 0;
  for (auto _ : state) {
    for (Engine::RigidBody* c : s.cubes) c->WakeUp();
    s.scene.loop.RunFrame();
    if (++steps % kStepsPerRide == 0) {
      state.PauseTiming();
      s.Restart();
      Engine::DestroyImmediate(*rig.root);
      rig = BuildRagdoll(drop);
      state.ResumeTiming();
    }
  }
  state.counters["joints"] = static_cast<double>(rig.joints.size());
}
BENCHMARK(BM_StepBikeCubesAwakeWithRagdoll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
