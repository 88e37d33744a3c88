#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Loop.h"
#include "engine/render/DebugGuiSource.h"

struct ImGuiContext;

namespace Engine::UI {

/// The immediate-mode debug GUI (Dear ImGui) of a run, drawn after the UI. It is off, and costs
/// nothing, until something subscribes to `onGui`; subscribers then make their ImGui calls there
/// every frame. The primary pointer drives it, and typed text reaches its fields. One per loop
/// (`AddDebugGui` adds it and, on OpenGL, its pass).
class DebugGui final : public LoopSystem, public DebugGuiSource {
 public:
  DebugGui();
  ~DebugGui() override;
  DebugGui(const DebugGui&) = delete;
  DebugGui& operator=(const DebugGui&) = delete;

  /// The debug GUI of the current loop, or null.
  static DebugGui* Current();

  /// Called inside the GUI's frame, in subscription order.
  Callback<> onGui;
  /// Frames the GUI has been built in (for tests and the inspector).
  uint64_t framesBuilt() const { return framesBuilt_; }

  void MakeCurrent() override;
  bool BeginGui() override;
  void BuildGui() override;
  /// Without a GL pass (the null renderer) the frame is still built, so drawers and their
  /// buttons work headless.
  void Render() override;

 private:
  ImGuiContext* context_ = nullptr;
  uint64_t framesBuilt_ = 0;
  uint64_t lastBuiltFrame_ = ~uint64_t{0};
};

/// Adds the debug GUI to the loop, with its pass when the loop draws with OpenGL.
void AddDebugGui(Loop& loop);

}  // namespace Engine::UI
