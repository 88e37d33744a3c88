#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Status.h"

namespace Engine {

class GlRenderer;
class InputSource;
class Loop;
class SdlWindow;

/// The folder holding the running executable, from SDL; empty when SDL cannot tell.
std::filesystem::path SdlBasePath();

/// Adds SDL's event pump (application events become the loop's notifications) and SDL input,
/// which the pump feeds and which reads `window`'s size; the window must outlive the loop. With
/// `instead`, the input comes from that source and SDL's input events go unread.
void AddSdlEventsAndInput(Loop& loop, const SdlWindow& window,
                          std::unique_ptr<InputSource> instead = nullptr);

/// Adds the render system with a GL renderer drawing into `window`, shown, or, with
/// `offscreenSize` set, into a target of that size kept for `ReadPixels`. Fails when the context
/// falls short.
Result<GlRenderer*> AddGlRenderer(Loop& loop, std::unique_ptr<SdlWindow> window,
                                  std::optional<glm::ivec2> offscreenSize, int samples);

/// Adds a GL renderer drawing into an off-screen target of `size` (a hidden window holds the
/// context); fails when there is no display or no OpenGL 3.3.
Result<GlRenderer*> AddOffscreenRenderer(Loop& loop, glm::ivec2 size, int samples = -1);

/// Keeps frames to the display's rate, or to `Time::targetFrameRate` when one is set. Swaps that
/// wait for the display already do it; a frame that ends well before its time (no vsync, or a
/// driver that accepts vsync and does not wait) sleeps out the rest.
class FramePacer {
 public:
  explicit FramePacer(int displayRate) : displayRate_(displayRate) {}
  void Wait();

 private:
  using Clock = std::chrono::steady_clock;
  int displayRate_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace Engine
