#include "engine/render/gl/RunWindowed.h"

#include <chrono>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {
namespace {

/// Sleeps out what is left of a frame when swaps do not wait for the display, or when the game
/// asked for a rate of its own.
class FramePacer {
 public:
  FramePacer(bool vsync, int displayRate) : vsync_(vsync), displayRate_(displayRate) {}

  void Wait() {
    const int wanted = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : displayRate_;
    if (vsync_ && Time::targetFrameRate() <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / wanted));
    next_ += period;
    const auto now = Clock::now();
    // After a stall, start again from now rather than rushing frames to catch up.
    if (next_ < now - period) next_ = now;
    std::this_thread::sleep_until(next_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool vsync_;
  int displayRate_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace

std::optional<std::string> RunWindowed(Loop& loop, const WindowOptions& options, int maxFrames) {
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (!window) return error;
  SdlWindow* win = window.get();  // owned by the renderer below, which lives as long as the loop
  FramePacer pacer(win->vsync(), win->refreshRate());

  auto& pump = static_cast<SdlEventPump&>(loop.AddSystem(std::make_unique<SdlEventPump>(loop)));
  auto input = std::make_unique<SdlInput>([win] { return win->size(); });
  SdlInput* sdlInput = input.get();
  pump.AddListener([sdlInput](const SDL_Event& e) { sdlInput->Push(e); });
  loop.AddSystem(std::make_unique<InputSystem>(std::move(input)));

  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(std::move(window), std::nullopt, error);
  if (!renderer) return error;
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));

  for (int frame = 0; !loop.quitting() && (maxFrames < 0 || frame < maxFrames); ++frame) {
    loop.RunFrame();
    pacer.Wait();
  }
  return std::nullopt;
}

GlRenderer* AddOffscreenRenderer(Loop& loop, glm::ivec2 size, std::string& error) {
  WindowOptions options;
  options.width = size.x;
  options.height = size.y;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (!window) return nullptr;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(std::move(window), size, error);
  if (!renderer) return nullptr;
  GlRenderer* result = renderer.get();
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
  return result;
}

std::optional<std::string> RenderScreenshot(Loop& loop, const std::string& path, int frames,
                                            glm::ivec2 size) {
  if (frames < 1) return "a screenshot needs at least one frame";
  std::string error;
  GlRenderer* renderer = AddOffscreenRenderer(loop, size, error);
  if (!renderer) return error;
  const uint64_t before = Time::frameCount();
  loop.RunFrames(frames);
  if (Time::frameCount() == before) return "the loop ran no frame";
  return renderer->ReadPixels().WritePng(path);
}

}  // namespace Engine
