#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/levelgen/TrackRamp.h"

namespace Engine {
class SceneObject;
}

namespace Game {

/// The top of a section's track along +Z, read from its `TrackRamp` pieces: what a rider sees
/// ahead of the bike. Gaps between pieces have no ground.
class TrackProfile {
 public:
  struct Ground {
    float height;  ///< world Y of the top
    float slope;   ///< degrees, positive where the track rises toward +Z
  };

  /// Reads the pieces under `section`; keeps the storage of the previous build.
  void Build(const Engine::SceneObject& section);
  void Clear() { pieces_.clear(); }
  /// The track top at world depth `z`; none over a gap or off either end.
  std::optional<Ground> At(float z) const;

 private:
  struct Piece {
    float z0, z1, y0;
    Engine::Ref<TrackRamp> ramp;
  };
  std::vector<Piece> pieces_;  // by z0
  std::vector<TrackRamp*> scratch_;
};

}  // namespace Game
