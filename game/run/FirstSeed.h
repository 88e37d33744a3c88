#pragma once
#include <cstdint>

#include "engine/core/Loop.h"

namespace Game {

/// When the loop has one, the core controller's first generator is seeded with `seed` instead
/// of the tick count, so that a run can be reproduced (the player's --seed).
struct FirstSeed final : Engine::LoopSystem {
  explicit FirstSeed(int32_t value) : seed(value) {}
  int32_t seed;
};

}  // namespace Game
