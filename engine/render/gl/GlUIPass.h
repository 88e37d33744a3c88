#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Status.h"
#include "engine/render/RenderPass.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

class GlProgram;
class UIGeometrySource;

/// Draws the UI over the scene: the source's quads in their order, one draw per run of one
/// texture, alpha-blended, without depth. Textures are uploaded once and again when their
/// version changes. On a renderer other than the GL one it draws nothing.
class GlUIPass final : public RenderPass {
 public:
  /// `source` must outlive the pass (the UI system does: both live as long as the loop).
  explicit GlUIPass(UIGeometrySource& source);
  ~GlUIPass() override;
  void Draw(Renderer& renderer) override;

 private:
  struct Texture {
    GLuint id = 0;
    uint64_t version = ~uint64_t{0};
    int width = 0, height = 0;
  };
  Status Init();
  GLuint Bind(const struct UITexture& texture);

  UIGeometrySource& source_;
  bool initialised_ = false;
  bool failed_ = false;
  std::unique_ptr<GlProgram> program_;
  GLint screenUniform_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboBytes_ = 0, iboBytes_ = 0;
  std::unordered_map<uint64_t, Texture> textures_;
};

}  // namespace Engine
