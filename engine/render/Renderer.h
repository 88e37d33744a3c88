#pragma once
#include <glm/vec2.hpp>

namespace Engine {

struct DrawList;

/// A rendering back-end: OpenGL in a window or off-screen, or the null renderer. The render
/// system calls, once per frame: DrawScene, then the passes (UI, debug GUI), then EndFrame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Pixel size of what the next frame draws into.
  virtual glm::ivec2 targetSize() const = 0;
  /// Whether DrawScene reads the list; when not, the frame spares building it (the list stays
  /// empty).
  virtual bool readsDrawList() const { return true; }
  /// Clears the target and draws the list.
  virtual void DrawScene(const DrawList& list) = 0;
  /// Ends the frame after the passes: shows it, or keeps it to be read back.
  virtual void EndFrame() = 0;
};

}  // namespace Engine
