#pragma once
#include <memory>

#include "engine/core/Status.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

struct DrawList;
class GlProgram;

/// Draws the list's sky on the far plane, depth-tested so it shows only where no opaque mesh was
/// drawn: a gradient coloured per vertex, then the sun over a small square around it. Its
/// shaders read as GLSL 3.30 core and ES 3.00.
class GlSky {
 public:
  /// Fails with the driver's message when the shaders do not build.
  static Result<std::unique_ptr<GlSky>> Create();
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  /// Draws into the bound target after the opaque meshes; nothing when the sky is disabled.
  void Draw(const DrawList& list);

 private:
  GlSky() = default;

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0;  // no attributes: the corners come from the vertex index
  struct Uniforms {
    int viewProjection, inverseViewProjection, camera, zenith, horizon, sun, toSun, sunRight, sunUp,
        sunCos, glowCos, rows, sunPass;
  } u_{};
};

}  // namespace Engine
