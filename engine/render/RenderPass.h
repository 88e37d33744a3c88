#pragma once

namespace Engine {

class Renderer;

/// Where a pass draws in the frame: the UI canvas (screen space) after the scene, the debug GUI
/// last of all.
enum class RenderStage { UI, DebugGUI };

/// A drawing step after the scene, into the same target. A pass knows which back-end it draws
/// with; on a renderer it cannot draw with it draws nothing.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace Engine
