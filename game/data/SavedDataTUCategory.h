#pragma once
#include <cstdint>

#include "engine/reflect/Enum.h"

namespace Game {

/// The categories of the player's inventory keys (stored in the record as these values).
enum class SavedDataTUCategory : int32_t {
  CURRENCY = 0,
  SKIN = 1,
  NO_AD = 2,
  BEST_SCORE_DEFAULT = 10,
  PLAYER_LEVEL = 11,
};
AIRTURN_ENUM(SavedDataTUCategory, CURRENCY, SKIN, NO_AD, BEST_SCORE_DEFAULT, PLAYER_LEVEL)

}  // namespace Game
