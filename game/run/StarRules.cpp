/*
 * Counts a cleared level's stars, from 1 to 3; finishing in exactly the par time does not beat it.
 */
#include "game/run/StarRules.h"

namespace Game {

int32_t StarRules::Earned(bool cleared, double seconds, double par, int32_t mostTurns) {
  if (!cleared) return 0;
  const bool beatPar = par > 0 && seconds < par;
  return 1 + (beatPar ? 1 : 0) + (mostTurns >= kTurnsForStar ? 1 : 0);
}

}  // namespace Game
