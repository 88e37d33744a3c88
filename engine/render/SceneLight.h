#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"
#include "engine/reflect/FieldVisitor.h"

namespace Engine {

/// The scene's lighting: one directional light and an ambient term. A surface shows its colour
/// times (ambient + light colour × the cosine between its normal and the way to the light).
struct SceneLight {
  glm::vec3 direction{0.3f, -1.0f, 0.6f};  ///< the way the light travels (need not be unit length)
  Color color{0.75f, 0.75f, 0.72f, 1.0f};
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};

  void Reflect(FieldVisitor& v);
};

}  // namespace Engine
