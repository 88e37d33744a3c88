#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

/// How a canvas scales its units to the screen's pixels.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
AIRTURN_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

/// The root of a UI tree drawn over the scene, covering the screen. With `ScaleWithScreenSize`
/// its units are those of `referenceResolution`: the scale is the screen's width over the
/// reference width, its height over the reference height, or between the two on a logarithmic
/// scale as `matchWidthOrHeight` goes from 0 to 1, so a layout keeps its look on any portrait
/// window. Canvases draw by `sortingOrder`, then in scene order; the elements of one canvas in
/// hierarchy order, depth first (later ones on top). A canvas under another canvas is drawn as
/// part of it and has no say of its own. Needs a `RectTransform` on its object.
class Canvas final : public Behaviour {
  AIRTURN_OBJECT(Canvas, Behaviour)

 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;   ///< 0: width decides, 1: height
  float constantScaleFactor = 1.0f;  ///< the scale with ConstantPixelSize
  int32_t sortingOrder = 0;

  /// Screen pixels per canvas unit, for the current screen.
  float scaleFactor() const;
  /// The screen in canvas units, centred on the canvas's pivot.
  Rect ScreenRect() const;
  /// The screen's centre in pixels.
  glm::vec3 ScreenCentre() const;
  /// No canvas above this one.
  bool isRootCanvas() const;

  void Awake() override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
