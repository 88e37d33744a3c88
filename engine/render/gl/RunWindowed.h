#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/sdl/WindowOptions.h"

namespace Engine {

class Loop;
class GlRenderer;

/// Opens the player's window and runs the loop in it until the window closes, the loop quits or
/// `maxFrames` frames have run (-1: no limit). It adds to the loop, in this order: SDL's events
/// (application hooks), SDL input, and the GL renderer. Frames follow the display (vsync) or
/// `Time::targetFrameRate` when one is set. Give the loop a `RealClock`. Returns the error text
/// when the window cannot be opened.
std::optional<std::string> RunWindowed(Loop& loop, const WindowOptions& options, int maxFrames = -1);

/// Adds a GL renderer drawing into an off-screen target of `size` (a hidden window holds the
/// context), with `samples` as in `WindowOptions`; null with `error` set when there is no
/// display or no OpenGL 3.3.
GlRenderer* AddOffscreenRenderer(Loop& loop, glm::ivec2 size, std::string& error, int samples = -1);

/// Runs `frames` frames with an off-screen renderer of `size` and writes the last frame to
/// `path` as a PNG, multisampled 4 times (time matters less than looks here); no window is
/// shown. Add input first (`AddScriptedInput`) when the run needs
/// it. Returns the error text when it cannot.
std::optional<std::string> RenderScreenshot(Loop& loop, const std::string& path, int frames,
                                            glm::ivec2 size = {540, 960});

}  // namespace Engine
