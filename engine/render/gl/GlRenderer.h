#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "engine/render/Image.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlMeshBuffer.h"
#include "engine/render/gl/GlSurface.h"

namespace Engine {

class GlProgram;
class GlFramebuffer;
class GlParticles;
class GlSky;

/// OpenGL 3.3 core: depth-tested, back-face culled meshes with diffuse and hemisphere ambient
/// light, blob shadows and distance fog, then the sky where no mesh is; multisampled as asked where
/// the driver allows. It owns the surface whose context it draws with.
class GlRenderer final : public Renderer {
 public:
  /// Draws into `surface`; with `offscreenSize` set, into a target of that size that is kept for
  /// `ReadPixels` instead of being shown. `samples` per pixel; -1
  /// chooses: 4 on a GPU, none on a software rasteriser. Fails when the context falls short.
  static Result<std::unique_ptr<GlRenderer>> Create(std::unique_ptr<GlSurface> surface,
                                                    std::optional<glm::ivec2> offscreenSize,
                                                    int samples);
  ~GlRenderer() override;

  glm::ivec2 targetSize() const override;
  void DrawScene(const DrawList& list) override;
  void EndFrame() override;

  /// The last frame ended, as a picture (waits for the GPU).
  Image ReadPixels() const;
  /// Waits until the GPU has finished every frame so far.
  void Finish() const;
  /// Samples per pixel of the target (0: not multisampled).
  int samples() const;
  /// Whether the driver rasterises on the CPU (Mesa's llvmpipe and the like).
  bool software() const { return software_; }
  /// Draw calls of the last scene drawn: one per run of one mesh, one per particle emitter.
  std::size_t drawCalls() const { return drawCalls_; }

 private:
  GlRenderer() = default;
  Status Init(std::optional<glm::ivec2> offscreenSize, int samples);
  void FitTarget();
  void UploadInstances(const DrawList& list);
  void SetLighting(const DrawList& list);
  /// Draws items [first, end) of the list.
  void DrawMeshes(const DrawList& list, std::size_t first, std::size_t end);

  std::unique_ptr<GlSurface> surface_;  // first, so it goes after the GL objects of its context
  std::optional<glm::ivec2> offscreen_;
  int wantedSamples_ = 0;
  bool software_ = false;
  std::unique_ptr<GlProgram> program_;
  std::array<std::unique_ptr<GlMeshBuffer>, kPrimitiveMeshCount> meshes_;
  std::unique_ptr<GlParticles> particles_;
  std::unique_ptr<GlSky> sky_;
  std::unique_ptr<GlFramebuffer> target_;
  GLuint instanceBuffer_ = 0;  // every mesh copy of the frame, in drawing order
  std::size_t instanceBytes_ = 0;
  std::vector<GlMeshInstance> instances_;
  std::size_t drawCalls_ = 0;
  struct Uniforms {
    int viewProjection, toLight, lightColor, ambient, groundAmbient, camera, fogColor, fog, shadow,
        shadowShape;
  } u_{};
};

}  // namespace Engine
