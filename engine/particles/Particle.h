#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"

namespace Engine {

/// One particle's quantities together, as it is emitted or looked at; an emitter keeps them
/// apart, one array each (`ParticleBuffer`).
struct Particle {
  glm::vec3 position;
  float size;             ///< world units across, this frame
  Color color;            ///< this frame
  float rotation;         ///< degrees about the view axis
  float age;              ///< seconds since emitted
  float lifetime;         ///< seconds it lives
  float angularVelocity;  ///< degrees per second
  glm::vec3 velocity;
  float startSize;
  Color startColor;
};

}  // namespace Engine
