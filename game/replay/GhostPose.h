#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Game {

class ReplayReader;
class ReplayWriter;

/// Where the rider of a recorded run was, for its ghost: the rider's root pose and how far each
/// wheel had turned, `time` seconds of game time after play began.
struct GhostPose {
  static constexpr std::size_t kBytes = 40;  ///< in the file

  float time = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  float backSpin = 0, frontSpin = 0;  ///< radians rolled since play began

  void Write(ReplayWriter& out) const;
  /// False on a malformed pose (non-finite figures).
  bool Read(ReplayReader& in);
  /// Between `a` and `b` at `time` (clamped to them).
  static GhostPose Between(const GhostPose& a, const GhostPose& b, float time);
};

}  // namespace Game
