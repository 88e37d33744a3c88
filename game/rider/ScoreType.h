/*
 * Defines the kinds a score gain can be reported with.
 */
#pragma once
#include <cstdint>

#include "engine/reflect/Enum.h"

namespace Game {

enum class ScoreType : int32_t { DEFAULT_SCORE = 0 };
AIRTURN_ENUM(ScoreType, DEFAULT_SCORE)

}  // namespace Game
