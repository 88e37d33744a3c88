#include "engine/host/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/host/sdl/SdlOrientation.h"
#include "engine/platform/Device.h"

namespace Engine {
namespace {

void RequestCoreContext() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own multisampled target; the window only receives the result.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowOptions& options) {
  using Opened = Result<std::unique_ptr<SdlWindow>>;
  if (options.width <= 0 || options.height <= 0)
    return Opened::Fail("window size must be positive");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Opened::Fail(std::string("cannot open a display: ") + SDL_GetError());
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // Without a display SDL falls back to drivers that draw nowhere: fine for hidden work, but a
  // window meant to be seen would run unseen.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.hidden && (driver == "offscreen" || driver == "dummy"))
    return Opened::Fail("no display to show the window on (SDL video driver \"" + driver +
                        "\"); run it under xvfb-run -a, or use --headless or --screenshot");
  RequestCoreContext();
  if (!options.hidden) {
    // The window follows the game's rotation settings from now on, starting with the current ones.
    Device::SetOrientationApplier(&ApplySdlOrientation);
    ApplySdlOrientation(Device::orientationSettings());
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) return Opened::Fail(std::string("cannot create the window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_)
    return Opened::Fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  if (!options.vsync || SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // Balances the Init of Open, which ran for every window that got this far.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace Engine
