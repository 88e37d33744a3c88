#pragma once
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

class ScriptedInput;

/// Reads a touch script into `input`. One event a line, times in seconds since the run began
/// (unscaled), positions in pixels from the bottom-left corner, the finger 0 unless given:
///
///   # hold for half a second, then a tap with a second finger
///   0.5   down   270 480
///   0.75  move   300 480
///   1.0   up
///   1.2   down   100 100  1
///   1.25  up     1
///
/// Blank lines and lines starting with `#` are skipped. Fails with "name:line: what" on the first
/// line it cannot read; `input` is then left as it was.
Status ReadTouchScript(std::string_view text, const std::string& name, ScriptedInput& input);
/// The same from a file.
Status LoadTouchScript(const std::string& path, ScriptedInput& input);

}  // namespace Engine
