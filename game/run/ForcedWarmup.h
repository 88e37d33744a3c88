#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Loop.h"

namespace Game {

/// When the loop has one, the application's first warm-up is this level instead of the stored
/// one: a replay rebuilds a recorded run from its level, seed and the sections it left out.
struct ForcedWarmup final : Engine::LoopSystem {
  int64_t level = 0;
  int32_t seed = 0;
  std::vector<std::string> leftOut;
};

}  // namespace Game
