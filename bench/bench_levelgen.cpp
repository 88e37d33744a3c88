// Level generation: the section list of one level, drawn from the catalogue by difficulty.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/levelgen/LevelGenerator.h"
#include "tests/game/levelgen/SectionFixture.h"

namespace {

constexpr int kCatalogue = 100;
constexpr int kDifficulties = 5;
constexpr int kSections = 10;

// A 10-section level (10 draws, main and alternative difficulty pools) from a 100-section
// catalogue of five difficulties, keeping the previous level's sections out, as a warm-up does.
// The generator runs on across iterations, so each iteration is another level.
void BM_GenerateLevel(benchmark::State& state) {
  Game::Test::SectionFixture fixture;
  std::vector<Engine::Ref<Engine::Template>> catalogue;
  for (int i = 0; i < kCatalogue; ++i)
    catalogue.push_back(fixture.Make("Section" + std::to_string(i), i % kDifficulties));
  fixture.def.sections = catalogue;
  fixture.SetBand(kSections, {{0, 1}, {1, 3}, {2, 4}, {3, 2}, {4, 1}}, {{1, 2}, {3, 3}});

  Toolkit::Random::SeededRandom random(2024);
  Game::SectionList previous = Game::LevelGenerator::GenerateLevel(fixture.def, 0, random);
  for (auto _ : state) {
    Game::SectionList level =
        Game::LevelGenerator::GenerateLevel(fixture.def, 0, random, {}, previous);
    benchmark::DoNotOptimize(level.data());
    previous.swap(level);
  }
}
BENCHMARK(BM_GenerateLevel);

}  // namespace

BENCHMARK_MAIN();
