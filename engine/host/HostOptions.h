#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Status.h"

namespace Engine {

class Clock;
class Host;
class InputSource;
class RunSummary;

/// The three ways of running.
enum class HostMode {
  Window,    ///< a window on real time, SDL input, the GL renderer
  Headless,  ///< no window, a fixed 1/60 s per frame, scripted input, the null renderer
  /// as headless, with the GL renderer off-screen: it draws only the picture that is saved (or
  /// read, `Host::Picture`), of the scene as the last frame left it
  Screenshot,
};

/// What a run needs to know before it starts.
struct HostOptions {
  HostMode mode = HostMode::Window;
  int frames = -1;            ///< frames to run; -1 (window only) runs until the window closes
  glm::ivec2 size{540, 960};  ///< window or off-screen size, pixels
  int samples = -1;           ///< per pixel; -1 chooses (4 on a GPU, none on a software rasteriser)
  bool hiddenWindow = false;  ///< window mode without showing it (tests, benchmarks)
  std::string screenshot;     ///< the PNG that Screenshot mode writes
  std::string assets = "assets";  ///< the asset folder
  std::string dataDir;            ///< where records are kept; empty: the platform's directory
  /// Records are replaced by a writer thread, off the frame; false writes them on the game
  /// thread before the save returns (a platform without threads: the browser build's page,
  /// where the write to memory is at once and IndexedDB is given the files after the frame).
#if defined(__EMSCRIPTEN__)
  bool backgroundWrites = false;
#else
  bool backgroundWrites = true;
#endif
  bool editor = false;  ///< behave as inside the authoring tool
  /// Sound on the default device in the window, through the loopback device otherwise (rendered
  /// and dropped, so that clips end on time); false: no sound at all, voices only keep time.
  bool audio = true;
  std::string scene;  ///< the scene asset to load ("scenes/Game"); empty: none
  /// Seeds the engine's random source in runs without a window, so that they repeat; the window
  /// keeps the clock's seed.
  uint32_t seed = 1;
  /// A touch script (engine/host/TouchScript.h) fed to the scripted input; not in the window.
  std::string inputScript;
  /// The window reads the scripted input (`Host::scriptedInput`) instead of the mouse and the
  /// keys: a bot plays in view.
  bool scriptedInWindow = false;
  /// The window steps a fixed 1/60 s a frame, as a run without one does, so that a run plays the
  /// same at any frame rate; a page that falls behind real time catches up with frames it does
  /// not draw.
  bool fixedStep = false;
  /// Replaces the mode's clock (a replay's recorded frame lengths); null keeps it.
  std::function<std::unique_ptr<Clock>()> clock;
  /// Replaces the mode's input, in the window too (a replay); `Host::scriptedInput` is then null.
  std::function<std::unique_ptr<InputSource>()> input;

  /// The game's turn, once the engine's systems are in and before the scene loads: add the game's
  /// own systems, the autoplay bot, or script the input (`Host::scriptedInput`). A failure ends
  /// the run with its message.
  std::function<Status(Host&)> prepare;
  /// After the last frame, while the scene and systems still live: figures for a summary.
  std::function<void(Host&)> finish;
  /// The game's own figures for `Host::Summary` (and its hash): `summary.Add("coins", 12)`.
  std::function<void(Host&, RunSummary&)> summarize;
};

}  // namespace Engine
