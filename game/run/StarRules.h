#pragma once
#include <cstdint>

namespace Game {

/// The stars a level earns: one for clearing it, one for beating its par, one for a landing of
/// `kTurnsForStar` whole turns or more on the way. A level not cleared earns none, and a level
/// without a par (0) cannot beat it.
struct StarRules {
  static constexpr int32_t kMost = 3;
  static constexpr int32_t kTurnsForStar = 2;

  static int32_t Earned(bool cleared, double seconds, double par, int32_t mostTurns);
};

}  // namespace Game
