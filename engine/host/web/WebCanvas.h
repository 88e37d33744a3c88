#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Status.h"
#include "engine/render/gl/GlSurface.h"

namespace Engine {

/// The page's canvas with a WebGL2 context, current while it lives. Its drawing buffer follows
/// the canvas's size on the page at the device's pixel ratio, capped at `kMaxPixelRatio` so that
/// a 3x phone does not fill 9x the pixels of its layout.
class WebCanvas final : public GlSurface {
 public:
  static constexpr double kMaxPixelRatio = 2.0;
  static constexpr const char* kSelector = "#canvas";

  /// Makes the context; fails when the browser has no WebGL2.
  static Result<std::unique_ptr<WebCanvas>> Open();
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Resizes the drawing buffer to the canvas's size on the page now (after a resize or a
  /// rotation); true when it changed.
  bool Fit();
  glm::ivec2 drawableSize() const override { return size_; }
  /// Drawing-buffer pixels per CSS pixel, for turning event positions into pixels.
  double pixelRatio() const { return ratio_; }
  /// The browser shows the frame when the animation callback returns: nothing to do.
  void Swap() override {}

 private:
  WebCanvas() = default;

  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  glm::ivec2 size_{1, 1};
  double ratio_ = 1;
};

}  // namespace Engine
