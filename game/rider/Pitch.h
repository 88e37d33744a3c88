#pragma once
#include <glm/vec3.hpp>

namespace Game {

/// The signed angle in degrees from `forward` to the world forward axis (+Z) about the world
/// right axis: 0 level, +90 nose straight up, -90 nose straight down, ±180 upside down facing
/// back. Its size is the angle between the two directions (0 for a near-zero `forward`); its sign
/// is that of `forward.y`, zero counting as positive.
float PitchDegrees(const glm::vec3& forward);

}  // namespace Game
