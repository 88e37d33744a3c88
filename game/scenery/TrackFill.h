#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace Game {

class TrackRamp;

/// The earth under a piece of track, so that it reads as a bank standing on the ground rather
/// than a ribbon in the air: a box under each stretch down to `bottom`, topped, where a stretch
/// climbs or falls too steeply for the track's own thickness to hide the step, with a wedge
/// just under its slope. Flat pieces take a single box. Looks only: no colliders.
struct TrackFill {
  /// One shape, in the ramp's local space.
  struct Piece {
    Engine::PrimitiveMesh mesh;
    glm::vec3 position;
    glm::vec3 scale;
    bool facesBack;  ///< a wedge turned half round, rising toward -Z
  };

  /// The shapes under `ramp`, whose origin stands at local height 0 and `bottom` below it
  /// reaching down (local, negative; clamped to stay under the track).
  static std::vector<Piece> PiecesFor(const TrackRamp& ramp, float bottom);
};

}  // namespace Game
