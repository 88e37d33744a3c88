#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Loop.h"
#include "engine/render/DebugGuiSource.h"

struct ImGuiContext;

namespace Engine::UI {

/// The immediate-mode debug GUI (Dear ImGui) of a run, drawn after the UI. It is off, and costs
/// nothing, until something subscribes to `onGui`; subscribers then make their ImGui calls there
/// every frame. The primary pointer drives it, and typed text reaches its fields. One per loop
/// (`AddDebugGui` adds it).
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
  /// Whether a window of the last built frame that takes the pointer lies under `position`
  /// (pixels, bottom-left origin): a press there belongs to the debug GUI, not to what is beneath.
  bool Covers(glm::vec2 position) const;

  void MakeCurrent() override;
  bool HasGui() override;
  void BuildGui() override;
  /// Without a drawing pass (the null renderer) the frame is still built, so drawers and their
  /// buttons work headless.
  void Render() override;

 private:
  void KeepWindowRects(float screenHeight);

  ImGuiContext* context_ = nullptr;
  /// Each window of the last frame: left, top, right, bottom as the GUI counts (from the top).
  std::vector<glm::vec4> windowRects_;
  float screenHeight_ = 0;
  uint64_t framesBuilt_ = 0;
  uint64_t lastBuiltFrame_ = ~uint64_t{0};
};

/// Adds the debug GUI to the loop; what draws it is the host's choice.
DebugGui& AddDebugGui(Loop& loop);

}  // namespace Engine::UI
