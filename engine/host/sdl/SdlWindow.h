#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Status.h"
#include "engine/host/sdl/WindowOptions.h"
#include "engine/render/gl/GlSurface.h"

struct SDL_Window;

namespace Engine {

/// An SDL window with an OpenGL 3.3 core context, current on the calling thread while the window
/// lives.
class SdlWindow final : public GlSurface {
 public:
  /// Opens the window; fails when there is no display or no suitable context.
  static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// The window's size in pixels, as input coordinates use it.
  glm::ivec2 size() const;
  /// The size of what the context draws into (differs from `size` on high-density screens).
  glm::ivec2 drawableSize() const override;
  /// Shows the frame just drawn (waits for the display when vsync is on and the driver does).
  void Swap() override;
  /// The display's refresh rate in frames per second (60 when the display does not say).
  int refreshRate() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace Engine
