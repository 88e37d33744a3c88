#pragma once

namespace Engine {

/// The immediate-mode debug GUI as the GL pass that draws it sees it.
class DebugGuiSource {
 public:
  virtual ~DebugGuiSource() = default;
  /// Makes the GUI's context the current one.
  virtual void MakeCurrent() = 0;
  /// Makes the context current and says whether anything draws in it this frame.
  virtual bool BeginGui() = 0;
  /// Starts the GUI's frame (after the back-end's own), runs every drawer and ends the frame.
  virtual void BuildGui() = 0;
};

}  // namespace Engine
