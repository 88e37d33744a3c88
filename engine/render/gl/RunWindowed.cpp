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

constexpr int kScreenshotSamples = 4;

/// Keeps frames to the display's rate, or to `Time::targetFrameRate` when one is set. Swaps that
/// wait for the display already do it; a frame that ends well before its time (no vsync, or a
/// driver that accepts vsync and does not wait) sleeps out the rest.
class FramePacer {
 public:
  explicit FramePacer(int displayRate) : displayRate_(displayRate) {}

  void Wait() {
    const int wanted = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : displayRate_;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / wanted));
    next_ += period;
    const auto now = Clock::now();
    // After a stall, start again from now rather than rushing frames to catch up.
    if (next_ < now - period) next_ = now;
    if (next_ - now > kSlack) std::this_thread::sleep_until(next_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  // Less than this left means the swap waited for the display: sleeping would only add jitter.
  static constexpr auto kSlack = std::chrono::milliseconds(1);
  int displayRate_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace

std::optional<std::string> RunWindowed(Loop& loop, const WindowOptions& options, int maxFrames) {
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (!window) return error;
  SdlWindow* win = window.get();  // owned by the renderer below, which lives as long as the loop
  FramePacer pacer(win->refreshRate());

  auto& pump = static_cast<SdlEventPump&>(loop.AddSystem(std::make_unique<SdlEventPump>(loop)));
  auto input = std::make_unique<SdlInput>([win] { return win->size(); });
  SdlInput* sdlInput = input.get();
  pump.AddListener([sdlInput](const SDL_Event& e) { sdlInput->Push(e); });
  loop.AddSystem(std::make_unique<InputSystem>(std::move(input)));

  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(std::move(window), std::nullopt, options.samples, error);
  if (!renderer) return error;
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));

  for (int frame = 0; !loop.quitting() && (maxFrames < 0 || frame < maxFrames); ++frame) {
    loop.RunFrame();
    pacer.Wait();
  }
  return std::nullopt;
}

GlRenderer* AddOffscreenRenderer(Loop& loop, glm::ivec2 size, std::string& error, int samples) {
  WindowOptions options;
  options.width = size.x;
  options.height = size.y;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (!window) return nullptr;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(std::move(window), size, samples, error);
  if (!renderer) return nullptr;
  GlRenderer* result = renderer.get();
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
  return result;
}

std::optional<std::string> RenderScreenshot(Loop& loop, const std::string& path, int frames,
                                            glm::ivec2 size) {
  if (frames < 1) return "a screenshot needs at least one frame";
  std::string error;
  GlRenderer* renderer = AddOffscreenRenderer(loop, size, error, kScreenshotSamples);
  if (!renderer) return error;
  const uint64_t before = Time::frameCount();
  loop.RunFrames(frames);
  if (Time::frameCount() == before) return "the loop ran no frame";
  return renderer->ReadPixels().WritePng(path);
}

}  // namespace Engine
