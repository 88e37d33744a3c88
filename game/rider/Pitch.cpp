/*
 * Takes the angle's size from the arccosine of the normalised Z and its sign from Y.
 */
#include "game/rider/Pitch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Game {

float PitchDegrees(const glm::vec3& forward) {
  const float length = glm::length(forward);
  if (length < 1e-5f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos returns NaN.
  const float cosine = std::clamp(forward.z / length, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  return forward.y < 0.0f ? -angle : angle;
}

}  // namespace Game
