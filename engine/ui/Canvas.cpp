/*
 * Relates a canvas's own units to screen pixels: both the scale and the canvas rectangle are
 * worked out from the current screen size on each call, so nothing here needs refreshing after a
 * resize.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace Engine::UI {

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
  const glm::vec2 screen(Screen::size());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: a 2160x960 screen against 1080x1920 gives
  // logs 1 and -1, so a match of 0.5 yields scale 1, where averaging the ratios would give 1.25.
  return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Rect Canvas::ScreenRect() const {
  const glm::vec2 size = glm::vec2(Screen::size()) / scaleFactor();
  return Rect{-size * 0.5f, size};
}

glm::vec3 Canvas::ScreenCentre() const { return {glm::vec2(Screen::size()) * 0.5f, 0.0f}; }

bool Canvas::isRootCanvas() const {
  const SceneObject* p = sceneObject().parent();
  // The search starts at the parent so this canvas cannot find itself.
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
}

void Canvas::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "scaleMode", scaleMode);
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
  Field(v, "constantScaleFactor", constantScaleFactor);
  Field(v, "sortingOrder", sortingOrder);
}

}  // namespace Engine::UI
