#pragma once
#include <cstdint>

#include "toolkit/random/RandomPoolElement.h"

namespace Game {

/// A section difficulty with its draw weight.
using DifficultyPoolElem = Toolkit::Random::RandomPoolElement<int32_t>;

}  // namespace Game
