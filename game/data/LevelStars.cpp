#include "game/data/LevelStars.h"

namespace Game {

bool LevelStars::Keep(int64_t level, int32_t stars) {
  if (stars <= Of(level)) return false;
  best.Set(level, stars);
  return true;
}

int32_t LevelStars::Of(int64_t level) const {
  const int32_t* held = best.Find(level);
  return held ? *held : 0;
}

int64_t LevelStars::Total() const {
  int64_t total = 0;
  for (const auto& [level, stars] : best) total += stars;
  return total;
}

}  // namespace Game
