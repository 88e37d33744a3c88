#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/core/RunContext.h"
#include "engine/host/HostOptions.h"
#include "engine/host/RunSummary.h"

namespace Engine {

class GlRenderer;
struct Image;
class ScriptedInput;
class SdlWindow;
class WebCanvas;

/// Runs the game in one of its three modes. `Start` sets up the process (data directory, asset
/// root, physics layers), then builds the loop's systems in one fixed order (see `Host.cpp`):
///   1. platform events (SDL's event pump; window only),
///   2. input (SDL in the window, a script otherwise),
///   3. physics,
///   4. audio,
///   5. the renderer (GL in a window, GL off-screen, or null),
///   6. the UI, 7. the debug GUI (render passes of the renderer's system),
///   8. the game's own (`HostOptions::prepare`),
/// and loads the scene. `RunFrames` runs the frames of the mode and calls `HostOptions::finish`.
/// Each host owns its run's context: everything the run keeps outside its loop lives there and
/// goes with the host. It is current from the host's making to its end, and whenever the host or
/// its loop does something, so two hosts alive at once run apart: the newer one's is what code
/// outside both reads.
class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// The whole run: Start, then RunFrames.
  static Status Run(const HostOptions& options);
  /// The folder of the running executable (SDL's base path); empty where there is none (a page).
  static std::filesystem::path ExecutableFolder();

  Status Start();
  Status RunFrames();

  const HostOptions& options() const { return options_; }
  /// The run's context, to read the run's state from outside its frames (`RunContext::Scope`).
  RunContext& context() { return context_; }
  /// The run's loop; only after Start.
  Loop& loop();
  /// The input that the bot, a replay or a test feeds; null in the window, which reads SDL.
  ScriptedInput* scriptedInput() { return scripted_; }
  /// The run so far, to compare runs by: frames, rigid bodies, the state hash and the game's
  /// figures (`HostOptions::summarize`).
  RunSummary Summary();
  /// Screenshot mode: the scene drawn as it stands and read back. The mode's frames draw
  /// nothing themselves; nobody sees them.
  Image Picture();

 private:
  Status SetUpProcess();
  Status AddSystems();
  Status AddInput();
  void AddAudio();
  Status AddRenderer();
  Status WriteScreenshot(uint64_t framesBefore);

  HostOptions options_;
  // First, so that it goes last: the loop's and the window's last hooks still read the run.
  RunContext context_;
  RunContext::Scope current_{context_};
  // Opened first in window mode, then owned by the renderer.
#if defined(__EMSCRIPTEN__)
  std::unique_ptr<WebCanvas> window_;
#else
  std::unique_ptr<SdlWindow> window_;
#endif
  std::unique_ptr<Loop> loop_;
  ScriptedInput* scripted_ = nullptr;
  GlRenderer* gl_ = nullptr;
  int displayRate_ = 60;
};

}  // namespace Engine
