#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"
#include "engine/reflect/FieldVisitor.h"

namespace Engine {

/// The scene's lighting: one directional light and a hemisphere of ambient light. A surface shows
/// its colour times (ambient + light colour × the cosine between its normal and the way to the
/// light), where the ambient runs from `groundAmbient` on faces looking down to `ambient` on faces
/// looking up, so undersides read darker than tops even out of the light.
struct SceneLight {
  glm::vec3 direction{0.3f, -1.0f, 0.6f};  ///< the way the light travels (need not be unit length)
  Color color{0.75f, 0.75f, 0.72f, 1.0f};
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};        ///< from above
  Color groundAmbient{0.35f, 0.35f, 0.4f, 1.0f};  ///< from below

  void Reflect(FieldVisitor& v);
};

}  // namespace Engine
