#pragma once
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Status.h"

namespace Engine {

struct DrawList;
class GlProgram;
class ParticleBuffer;

/// Draws the particle batches of a list: each particle a camera-facing quad with a soft round
/// falloff, one instanced draw per emitter, depth-tested against the scene but not writing depth.
class GlParticles {
 public:
  /// Fails with the driver's message when the shaders do not build.
  static Result<std::unique_ptr<GlParticles>> Create();
  ~GlParticles();
  GlParticles(const GlParticles&) = delete;
  GlParticles& operator=(const GlParticles&) = delete;

  /// Draws `list.particles` into the bound target, after the meshes.
  void Draw(const DrawList& list);

 private:
  GlParticles() = default;
  void Upload(const ParticleBuffer& particles);

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, corners_ = 0, instances_ = 0;
  std::size_t capacity_ = 0;  // bytes of the instance buffer
  struct Uniforms {
    int model, viewProjection, right, up;
  } u_{};
};

}  // namespace Engine
