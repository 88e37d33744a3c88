#pragma once
#include <array>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Takes the rendering turn of the frame: builds the current scene's draw list (when the
/// renderer reads one), has the renderer draw it, runs the UI pass and the debug GUI pass, and ends
/// the frame. At the start of each frame it sets the screen size to the renderer's target.
/// With drawing off, its frames draw nothing: an off-screen run draws only the frames it reads.
class RenderSystem final : public LoopSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);

  Renderer& renderer() { return *renderer_; }
  /// What the last frame drew; empty when the renderer reads no list.
  const DrawList& drawList() const { return list_; }
  /// Puts `pass` at `stage` in place of the one there; null leaves the stage empty.
  void SetPass(RenderStage stage, std::unique_ptr<RenderPass> pass);
  /// Whether each frame draws (on by default).
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  /// Draws the scene as it stands now, as a frame's rendering turn would, drawing on or off.
  void Draw();
  void BeginFrame() override;
  void Render() override;

 private:
  std::unique_ptr<Renderer> renderer_;
  std::array<std::unique_ptr<RenderPass>, 2> passes_;  // by RenderStage
  DrawList list_;
  bool drawing_ = true;
};

}  // namespace Engine
