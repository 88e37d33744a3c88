#pragma once

namespace Engine {

/// The immediate-mode debug GUI as the GL pass that draws it sees it.
class DebugGuiSource {
 public:
  virtual ~DebugGuiSource() = default;
  /// Makes the GUI's context the current one.
  virtual void MakeCurrent() = 0;
  /// Makes the context current and says whether anything draws in it this frame.
  virtual bool HasGui() = 0;
  /// Starts the GUI's frame (after the back-end's own), runs every drawer and ends the frame;
  /// once a frame, so that drawing a frame again draws what its first build made.
  virtual void BuildGui() = 0;
};

}  // namespace Engine
