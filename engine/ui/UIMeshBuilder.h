#pragma once
#include <array>

#include <glm/mat4x4.hpp>

#include "engine/reflect/Color.h"
#include "engine/render/UIGeometry.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

/// What a graphic needs to know to add its quads: where its rectangle lies on the screen and
/// the alpha of the canvas groups above it.
struct MeshContext {
  glm::mat4 localToScreen{1.0f};
  Rect rect;
  float alpha = 1.0f;
  /// Screen pixels per local unit along x (for glyph sizes and shape edges).
  float pixelsPerUnit = 1.0f;
};

/// One quad to add: corners bottom-left, top-left, top-right, bottom-right, in local units.
struct Quad {
  std::array<glm::vec2, 4> corners;
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
  Color color;
  UIShade shade = UIShade::Texture;
  /// The shape's rectangle in local units (the distance-field shades measure from it).
  Rect shapeRect;
  float cornerRadius = 0;  ///< local units
  float thickness = 0;     ///< local units
  float radialFill = 1;    ///< 1: no radial cut
  float radialOrigin = 0;  ///< radians from +x
  bool clockwise = true;
  /// Added to the corners on the screen (pixels), to put glyphs on whole pixels.
  glm::vec2 pixelOffset{0.0f};
};

/// Appends quads to the frame's UI geometry, joining consecutive quads of one texture into one
/// batch.
class UIMeshBuilder {
 public:
  explicit UIMeshBuilder(UIGeometry& geometry) : g_(geometry) {}
  void Add(const MeshContext& context, const Quad& quad, const UITexture& texture);

 private:
  UIGeometry& g_;
};

glm::u8vec4 ToBytes(const Color& c);

}  // namespace Engine::UI
