#pragma once
#include "engine/render/RenderPass.h"

namespace Engine {

class DebugGuiSource;

/// Draws the debug GUI last, over the scene and the UI, with Dear ImGui's OpenGL 3 back-end;
/// a frame in which nothing draws in the GUI costs nothing. On a renderer other than the GL one
/// it draws nothing.
class GlDebugGuiPass final : public RenderPass {
 public:
  /// `source` must outlive the pass (the debug GUI system does: it is added after the renderer).
  explicit GlDebugGuiPass(DebugGuiSource& source) : source_(source) {}
  ~GlDebugGuiPass() override;
  void Draw(Renderer& renderer) override;

 private:
  DebugGuiSource& source_;
  bool initialised_ = false;
};

}  // namespace Engine
