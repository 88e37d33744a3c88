/*
 * Creates a WebGL2 context on the page's canvas element and keeps the element's drawing buffer
 * matched to its laid-out size. Opening ends with a first fit, so the size and pixel ratio are
 * real before a caller reads them, and later fits pick up changes of layout.
 */
#include "engine/host/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace Engine {

Result<std::unique_ptr<WebCanvas>> WebCanvas::Open() {
  using Opened = Result<std::unique_ptr<WebCanvas>>;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The renderer draws into its own target with depth and samples; the canvas only shows it.
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  // A software rasteriser is still a WebGL2 the game runs on.
  attributes.failIfMajorPerformanceCaveat = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kSelector, &attributes);
  if (context <= 0) return Opened::Fail("this browser has no WebGL2");
  std::unique_ptr<WebCanvas> canvas(new WebCanvas());
  canvas->context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  canvas->Fit();
  return canvas;
}

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Fit() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
  ratio_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  // A 360 x 640 CSS canvas on a 3x screen has its ratio clamped to 2 and gets 720 x 1280 pixels;
  // one with no layout size still gets 1 x 1.
  const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio_))),
                        std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)))};
  // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so an
  // unchanged size leaves it alone.
  if (size == size_) return false;
  size_ = size;
  emscripten_set_canvas_element_size(kSelector, size.x, size.y);
  return true;
}

}  // namespace Engine
