/*
 * Ties SDL to the engine's loop: it adds the event pump and the input, builds the GL renderer over
 * a shown or hidden window, and paces frames. The pump is added ahead of the input, so events have
 * been pushed by the time the input takes its turn in the same stage.
 */
#include "engine/host/sdl/SdlHost.h"

#include <SDL.h>

#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/host/sdl/SdlEventPump.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {

std::filesystem::path SdlBasePath() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  // SDL hands this string to the caller to free; the path holds its own copy by now.
  SDL_free(base);
  return folder;
}

void AddSdlEventsAndInput(Loop& loop, const SdlWindow& window,
                          std::unique_ptr<InputSource> instead) {
  auto& pump = static_cast<SdlEventPump&>(loop.AddSystem(std::make_unique<SdlEventPump>(loop)));
  // The pump gets no listener here, yet it still drains the queue, so closing and pausing work
  // under a replacement input.
  if (instead) {
    loop.AddSystem(std::make_unique<InputSystem>(std::move(instead)));
    return;
  }
  // The window is held by reference and must outlive these calls; handing its unique_ptr to the
  // renderer later does not move the window itself.
  auto input = std::make_unique<SdlInput>([&window] { return window.size(); });
  // Taken before the move below: the input system then owns the object, and the listener's bare
  // pointer is good only while that system lives.
  SdlInput* sdlInput = input.get();
  pump.AddListener([sdlInput](const SDL_Event& e) { sdlInput->Push(e); });
  loop.AddSystem(std::make_unique<InputSystem>(std::move(input)));
}

Result<GlRenderer*> AddGlRenderer(Loop& loop, std::unique_ptr<SdlWindow> window,
                                  std::optional<glm::ivec2> offscreenSize, int samples) {
  auto renderer = GlRenderer::Create(std::move(window), offscreenSize, samples);
  if (!renderer) return Result<GlRenderer*>::Fail(renderer.error);
  // Does not own: the render system does, so the pointer ends with it.
  GlRenderer* result = renderer.value.get();
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer.value)));
  return result;
}

Result<GlRenderer*> AddOffscreenRenderer(Loop& loop, glm::ivec2 size, int samples) {
  WindowOptions options;
  options.width = size.x;
  options.height = size.y;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  auto window = SdlWindow::Open(options);
  if (!window) return Result<GlRenderer*>::Fail(window.error);
  return AddGlRenderer(loop, std::move(window.value), size, samples);
}

void FramePacer::Wait() {
  // Less than this left means the swap waited for the display: sleeping would only add jitter.
  constexpr auto kSlack = std::chrono::milliseconds(1);
  // A positive target wins over the display's rate: 30 gives a period of about 33.3 ms.
  const int wanted = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : displayRate_;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / wanted));
  // Counted from the last deadline, not from now, so small delays do not add up: at 60 a second, a
  // frame 5 ms late leaves about 11.7 ms until the next deadline.
  next_ += period;
  const auto now = Clock::now();
  // After a stall, start again from now rather than rushing frames to catch up.
  if (next_ < now - period) next_ = now;
  if (next_ - now > kSlack) std::this_thread::sleep_until(next_);
}

}  // namespace Engine
