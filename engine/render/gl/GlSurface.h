#pragma once
#include <glm/vec2.hpp>

namespace Engine {

/// What the GL renderer draws into: a window (or a hidden one for off-screen work) whose OpenGL
/// 3.3 core context is current on the calling thread while it lives. The host opens it.
class GlSurface {
 public:
  virtual ~GlSurface() = default;
  /// The size of what the context draws into, in pixels.
  virtual glm::ivec2 drawableSize() const = 0;
  /// Shows the frame just drawn.
  virtual void Swap() = 0;
};

}  // namespace Engine
