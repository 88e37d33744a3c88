#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/render/UIGeometry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class Canvas;
class Graphic;
class FontLibrary;

/// A graphic under a screen point.
struct RaycastResult {
  Ref<Graphic> graphic;
  int32_t depth = 0;  ///< draw position: higher is nearer the front
};

/// The run's UI: the fonts and glyph atlas, the layout of every canvas (each element's
/// transform follows its rectangle), the geometry a render pass draws and the raycast of touches.
/// Layout and raycasts work the same without a renderer: a frame that draws no UI is still laid
/// out at its end. One per loop (`AddUI` adds it).
class UISystem final : public LoopSystem, public UIGeometrySource {
 public:
  UISystem();
  ~UISystem() override;

  /// The UI system of the current loop, or null.
  static UISystem* Current();

  /// The fonts, opened on first use.
  FontLibrary& fonts();
  /// Lays every canvas out now: writes each element's transform from its rectangle.
  void UpdateLayout();
  /// Every graphic under `screenPoint` (pixels, bottom-left origin) that takes touches,
  /// front-most first, into `out` (cleared first).
  void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out);
  /// Lays out and builds the frame's quads, back to front.
  const UIGeometry& BuildGeometry() override;
  /// After the render system's turn: lays out a frame whose UI was not drawn.
  void Render() override;

 private:
  struct Node {
    Ref<RectTransform> rect;
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    int32_t parent = -1;  // index into nodes_, -1 for a canvas
    int32_t canvas = 0;   // index into canvases_
    // Filled by each layout:
    glm::mat4 world{1.0f};
    Rect rectangle;
    CanvasGroup::Effect effect;
  };
  void Rebuild();
  void Collect(SceneObject& object, int32_t parent, int32_t canvas);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Node> nodes_;
  std::vector<Canvas*> found_;                          // while rebuilding
  std::vector<std::pair<int32_t, std::size_t>> order_;  // (sorting order, index) while rebuilding
  uint64_t structure_ = ~uint64_t{0};
  uint64_t drawnFrame_ = ~uint64_t{0};  // the frame whose geometry was last built
  std::unique_ptr<FontLibrary> fonts_;
  UIGeometry geometry_;
};

/// Adds the UI system and the UI event system to the loop (after input, so that touches of
/// the frame reach the controls). What draws its geometry is the host's choice.
UISystem& AddUI(Loop& loop);

}  // namespace Engine::UI
