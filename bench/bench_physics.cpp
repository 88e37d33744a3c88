// Physics step costs: the bike (one compound body, its control law and two wheel ground tests)
// riding a track of 30 static boxes beside 40 resting cubes, with the cubes awake and asleep.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsScenes.h"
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
        MakeBall("Ball", glm::vec3(0.001f * static_cast<float>(i % 10), 1.0f + 0.001f * static_cast<float>(i / 10), 0.0f), 0.5f);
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

}  // namespace

BENCHMARK_MAIN();
