/*
 * Build turns the ramps under a section into spans sorted by start depth, and At finds the span
 * for a depth by binary search, then asks its ramp for height and slope.
 */
#include "game/levelgen/TrackProfile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Game {

void TrackProfile::Build(const Engine::SceneObject& section) {
  pieces_.clear();
  scratch_.clear();
  section.GetComponentsInChildren<TrackRamp>(scratch_);
  for (TrackRamp* r : scratch_) {
    const glm::vec3 origin = r->transform().position();
    // Start, end and base height are copied here, so a ramp that moves later needs a new Build.
    pieces_.push_back({origin.z, origin.z + r->length, origin.y, *r});
  }
  std::sort(pieces_.begin(), pieces_.end(),
            [](const Piece& a, const Piece& b) { return a.z0 < b.z0; });
}

std::optional<TrackProfile::Ground> TrackProfile::At(float z) const {
  // Finds the first piece starting after z; the one before it is the candidate. With starts 0 and
  // 4, z = 4 picks the second.
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), z,
                             [](float value, const Piece& p) { return value < p.z0; });
  if (it == pieces_.begin()) return std::nullopt;
  const Piece& p = *--it;
  const TrackRamp* ramp = p.ramp.Get();
  if (!ramp || z > p.z1) return std::nullopt;
  // The slope over a short step, kept inside the piece.
  constexpr float kStep = 0.05f;
  const float local = z - p.z0;
  const float a = std::max(0.0f, local - kStep), b = std::min(ramp->length, local + kStep);
  const float slope =
      b > a ? std::atan2(ramp->HeightAt(b) - ramp->HeightAt(a), b - a) * 57.29578f : 0.0f;
  return Ground{p.y0 + ramp->HeightAt(local), slope};
}

}  // namespace Game
