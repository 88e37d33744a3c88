#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"
#include "engine/reflect/FieldVisitor.h"

namespace Engine {

/// The sky behind the scene and the haze in front of it. When enabled, every pixel that no mesh
/// covers shows a vertical gradient from `horizon` (level and below) to `zenith` (straight up),
/// with a sun disk and its glow; meshes fade toward the horizon colour with distance, so the far
/// scenery melts into the sky. Disabled, the camera's clear colour shows and nothing fades.
struct SceneSky {
  bool enabled = false;
  Color zenith{0.30f, 0.55f, 0.90f, 1.0f};
  Color horizon{0.80f, 0.88f, 0.95f, 1.0f};
  Color sun{1.0f, 0.96f, 0.85f, 1.0f};
  glm::vec3 sunDirection{-1.0f, 0.4f, 0.3f};  ///< the way toward the sun (need not be unit length)
  float sunSize = 3.0f;                       ///< the disk's angular radius, degrees
  float fogStart = 40.0f;                     ///< metres from the camera where fading begins
  float fogEnd = 400.0f;  ///< where it is complete; at or below fogStart: no fog

  void Reflect(FieldVisitor& v);
};

}  // namespace Engine
