/*
 * Finds the first key at or after `t` and blends towards it from the key before.
 */
#include "engine/particles/ColorGradient.h"

namespace Engine {
Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& b = keys[i];
    if (t > b.time) continue;
    const GradientKey& a = keys[i - 1];
    const float span = b.time - a.time;
    // Between keys at 0.2 and 0.6, t = 0.3 gives weight 0.25.
    return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
  }
  return keys.back().color;
}

}  // namespace Engine
