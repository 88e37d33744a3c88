#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Status.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

struct Image;

/// The frame's own target: colour and depth, multisampled where the driver allows, and a plain
/// colour target the samples are resolved into (for showing and for reading back).
class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer() { Release(); }
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  /// (Re)creates the targets at `size` with up to `maxSamples` samples, falling back to fewer
  /// and then to none; fails when no complete target can be made.
  Status Create(glm::ivec2 size, int maxSamples);
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }

  /// Makes the target the one drawing goes to, over its whole size.
  void Bind() const;
  /// Resolves the samples into the plain target.
  void Resolve() const;
  /// Copies the resolved frame to the window's framebuffer.
  void BlitToWindow(glm::ivec2 windowSize) const;
  /// The resolved frame, rows from the top.
  Image Read() const;

 private:
  bool Make(int samples);
  void Release();

  glm::ivec2 size_{0};
  int samples_ = 0;
  GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColour_ = 0;  // 0 when drawing is not multisampled
};

}  // namespace Engine
