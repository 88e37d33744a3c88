#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

class ScriptedInput;

/// Fingers a touch script may name: more than any screen tracks.
inline constexpr int kMaxTouchFingers = 16;
/// Events in one script: an hour of a finger moving every frame.
inline constexpr std::size_t kMaxTouchEvents = 250'000;
/// A script file's size: room for that many events.
inline constexpr std::size_t kMaxTouchScriptBytes = 16 << 20;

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
/// Blank lines and lines starting with `#` are skipped; lines may come in any time order (events of
/// one time keep theirs). Fails with "name:line: what" on the first line it cannot read, a finger
/// outside 0 to `kMaxTouchFingers` - 1 or an event past `kMaxTouchEvents`; `input` is then left
/// as it was.
Status ReadTouchScript(std::string_view text, const std::string& name, ScriptedInput& input);
/// The same from a regular file of at most `kMaxTouchScriptBytes` (never a pipe, a device or a
/// folder).
Status LoadTouchScript(const std::string& path, ScriptedInput& input);

}  // namespace Engine
