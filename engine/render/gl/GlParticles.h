#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Status.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

struct DrawList;
class GlProgram;
class ParticleBuffer;
class ParticleTexture;

/// Draws the particle batches of a list: each particle a camera-facing quad, textured with the
/// emitter's picture or else a soft round falloff, one instanced draw per emitter, depth-tested
/// against the scene but not writing depth. Textures go up once and again when their pixels
/// change.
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
  /// Binds the texture's GL copy, made or refreshed as needed; false when it has no pixels.
  bool Bind(const ParticleTexture& texture);

  struct Texture {
    GLuint id = 0;
    uint64_t version = ~uint64_t{0};
  };

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, corners_ = 0, instances_ = 0;
  std::size_t capacity_ = 0;  // bytes of the instance buffer
  struct Uniforms {
    int model, viewProjection, right, up, textured, texture;
  } u_{};
  std::unordered_map<uint32_t, Texture> textures_;  // by the texture's object id
};

}  // namespace Engine
