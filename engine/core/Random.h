#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// The engine's random source, one per run (the platform's shared one). Seedable for tests;
/// seeded from the clock at the run's first draw otherwise. Not the game's seeded level generator.
class Random {
 public:
  static void Seed(uint32_t seed);
  /// Uniform in [min, max] (either order).
  static float Range(float min, float max);
  /// Uniform integer in [min, max], both ends included.
  static int Range(int min, int max);
  /// Uniform in [0, 1].
  static float Value();
  /// A rotation drawn uniformly over all orientations.
  static glm::quat Rotation();

  /// The generator's whole state as words, so that a replay resumes its sequence where the run
  /// it rebuilds found it.
  static std::vector<uint32_t> SaveState();
  /// Restores a state from `SaveState`; false, changing nothing, when `words` is not one.
  static bool LoadState(const std::vector<uint32_t>& words);
  /// Draws since the run began: a saved state is stale once this moves.
  static uint64_t draws();
};

}  // namespace Engine
