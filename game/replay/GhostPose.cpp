/*
 * Stores a ghost pose as ten floats, reads it back with a check on every figure, and blends two
 * poses for a moment between them.
 */
#include "game/replay/GhostPose.h"

#include <algorithm>
#include <cmath>

#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"

namespace Game {

void GhostPose::Write(ReplayWriter& out) const {
  out.F32(time);
  for (int i = 0; i < 3; ++i) out.F32(position[i]);
  for (int i = 0; i < 4; ++i) out.F32(rotation[i]);
  out.F32(backSpin);
  out.F32(frontSpin);
}

// The order must match Write: ten floats of four bytes make the 40 of kBytes. All fields are
// filled even when the result is false.
bool GhostPose::Read(ReplayReader& in) {
  time = in.F32();
  for (int i = 0; i < 3; ++i) position[i] = in.F32();
  for (int i = 0; i < 4; ++i) rotation[i] = in.F32();
  backSpin = in.F32();
  frontSpin = in.F32();
  bool finite = std::isfinite(time) && std::isfinite(backSpin) && std::isfinite(frontSpin);
  for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(position[i]);
  for (int i = 0; i < 4; ++i) finite = finite && std::isfinite(rotation[i]);
  return in.ok() && finite;
}

GhostPose GhostPose::Between(const GhostPose& a, const GhostPose& b, float at) {
  const float span = b.time - a.time;
  // Poses at 1.0 and 1.5 asked for 1.25 give 0.5. Equal or reversed times skip the division and
  // take b.
  const float t = span > 0 ? std::clamp((at - a.time) / span, 0.0f, 1.0f) : 1.0f;
  GhostPose p;
  p.time = at;
  p.position = a.position + (b.position - a.position) * t;
  p.rotation = glm::slerp(a.rotation, b.rotation, t);
  p.backSpin = a.backSpin + (b.backSpin - a.backSpin) * t;
  p.frontSpin = a.frontSpin + (b.frontSpin - a.frontSpin) * t;
  return p;
}

}  // namespace Game
