#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"

namespace Engine {

/// One live particle. The first members are what a renderer draws (in the emitter's simulation
/// space), laid out so that the array can be handed to the GPU as it is.
struct Particle {
  glm::vec3 position;
  float size;       ///< world units across, this frame
  Color color;      ///< this frame
  float rotation;   ///< degrees about the view axis
  float age;        ///< seconds since emitted
  float lifetime;   ///< seconds it lives
  float angularVelocity;  ///< degrees per second
  glm::vec3 velocity;
  float startSize;
  Color startColor;
};

}  // namespace Engine
