#include "game/scenery/TrackFill.h"

#include <algorithm>
#include <cmath>

#include "game/levelgen/TrackRamp.h"

namespace Game {
namespace {

// Steps up to this much are hidden under the track's own slab (it is half a metre thick).
constexpr float kHiddenStep = 0.3f;
// The wedge sits this far under the track's top so the two never fight over the same pixels.
constexpr float kUnderTop = 0.08f;
// The fill starts this far under a flat top, inside the slab.
constexpr float kInsideSlab = 0.05f;

void AddBox(std::vector<TrackFill::Piece>& out, float z0, float z1, float top, float bottom,
            float width) {
  if (top <= bottom) return;
  out.push_back({Engine::PrimitiveMesh::Box,
                 {0, (top + bottom) * 0.5f, (z0 + z1) * 0.5f},
                 {width, top - bottom, z1 - z0},
                 false});
}

}  // namespace

std::vector<TrackFill::Piece> TrackFill::PiecesFor(const TrackRamp& ramp, float bottom) {
  std::vector<Piece> out;
  const int n = std::max(1, ramp.segments);
  // A little narrower than the track, so the slab's sides stay in front of the fill's.
  const float width = ramp.width - 0.1f;
  float lowest = 0;
  for (int i = 0; i <= n; ++i) lowest = std::min(lowest, ramp.HeightAt(ramp.length * i / n));
  bottom = std::min(bottom, lowest - 1.0f);
  if (std::abs(ramp.height) < 1e-4f) {
    AddBox(out, 0, ramp.length, -kInsideSlab, bottom, width);
    return out;
  }
  for (int i = 0; i < n; ++i) {
    const float z0 = ramp.length * i / n, z1 = ramp.length * (i + 1) / n;
    const float h0 = ramp.HeightAt(z0), h1 = ramp.HeightAt(z1);
    const float low = std::min(h0, h1), high = std::max(h0, h1);
    if (high - low <= kHiddenStep) {
      AddBox(out, z0, z1, low - kInsideSlab, bottom, width);
      continue;
    }
    const float base = low - kUnderTop;
    AddBox(out, z0, z1, base, bottom, width);
    out.push_back({Engine::PrimitiveMesh::Wedge,
                   {0, base + (high - low) * 0.5f, (z0 + z1) * 0.5f},
                   {width, high - low, z1 - z0},
                   h1 < h0});
  }
  return out;
}

}  // namespace Game
