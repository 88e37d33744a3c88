#pragma once
#include "engine/reflect/Enum.h"

namespace Game {

/// What a piece of scenery is, so that a theme knows which of its colours to give it.
enum class SceneryPart { Ground, NearHills, FarHills, Clouds };
AIRTURN_ENUM(SceneryPart, Ground, NearHills, FarHills, Clouds)

}  // namespace Game
