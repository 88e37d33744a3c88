#pragma once
#include "engine/core/Loop.h"

namespace Engine {

class WebCanvas;
class WebInput;

/// The page's own events as the loop's: the tab hidden or shown pauses and resumes the game,
/// focus comes and goes with the window's, and the canvas follows resizes and rotations. At the
/// end of each frame the data directory is copied to IndexedDB when a save changed it.
class WebPage final : public LoopSystem {
 public:
  WebPage(Loop& loop, WebCanvas& canvas);
  ~WebPage() override;

  void BeginFrame() override;
  void EndFrame() override;

  /// The input that lets go of every touch when the window loses focus; null: none.
  void SetInput(WebInput* input) { input_ = input; }
  void SetHidden(bool hidden);
  void SetFocused(bool focused);

 private:
  Loop& loop_;
  WebCanvas& canvas_;
  WebInput* input_ = nullptr;
  bool hidden_ = false;
  bool focused_ = true;
};

}  // namespace Engine
