/*
 * Turns an image's rectangle into a single quad and hands it to the mesh builder with the sprite's
 * texture, or a default one without a sprite. The shape picks the shade, and the fill method then
 * either trims the quad's corners along one axis or leaves them whole and sets an angle and
 * direction for a radial fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <numbers>

namespace Engine::UI {
namespace {

UIShade ShadeOf(ImageShape s) {
  switch (s) {
    case ImageShape::RoundedRectangle: return UIShade::RoundedRect;
    case ImageShape::Circle: return UIShade::Ellipse;
    case ImageShape::Ring: return UIShade::Ring;
    default: return UIShade::Texture;
  }
}

// Linear fills shrink the quad (and its texture coordinates) along one axis.
void CutLinear(Quad& q, const Rect& r, bool vertical, bool fromEnd, float amount) {
  const int axis = vertical ? 1 : 0;
  const float lo = r.min[axis], size = r.size[axis];
  // The kept span runs from a to b as fractions: amount 0.25 gives 0 to 0.25, or 0.75 to 1 when
  // filling from the end.
  const float a = fromEnd ? 1.0f - amount : 0.0f, b = fromEnd ? 1.0f : amount;
  for (int i = 0; i < 4; ++i) {
    // The side is decided before the corner is overwritten, and the caller has already turned away
    // empty rectangles, where no corner would count as high.
    const bool high = (q.corners[i][axis] > lo + size * 0.5f);
    q.corners[i][axis] = lo + size * (high ? b : a);
    q.uvs[i][axis] = high ? b : a;
  }
}

}  // namespace

void Image::PopulateMesh(UIMeshBuilder& builder, const MeshContext& context) {
  const Rect r = context.rect;
  if (r.size.x <= 0 || r.size.y <= 0) return;
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // Without a fill method the amount is ignored, so a zero there still draws the whole image.
  if (fillMethod != FillMethod::None && amount <= 0.0f) return;
  Quad q;
  q.corners = {r.min, glm::vec2(r.min.x, r.max().y), r.max(), glm::vec2(r.max().x, r.min.y)};
  q.color = drawColor();
  q.shade = ShadeOf(shape);
  // This stays the uncut rectangle even when a linear fill moves the corners below.
  q.shapeRect = r;
  q.cornerRadius = cornerRadius;
  q.thickness = ringThickness;
  switch (fillMethod) {
    case FillMethod::Horizontal: CutLinear(q, r, false, fillOrigin == 1, amount); break;
    case FillMethod::Vertical: CutLinear(q, r, true, fillOrigin == 1, amount); break;
    case FillMethod::Radial360: {
      // Bottom, right, top, left.
      constexpr float kPi = std::numbers::pi_v<float>;
      constexpr float kOrigins[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
      q.radialFill = amount;
      // Clamping keeps an authored origin outside 0 to 3 from indexing past the table.
      q.radialOrigin = kOrigins[std::clamp(fillOrigin, 0, 3)];
      q.clockwise = fillClockwise;
      break;
    }
    case FillMethod::None: break;
  }
  builder.Add(context, q, sprite ? sprite->texture() : UITexture{});
}

void Image::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "sprite", sprite);
  Field(v, "shape", shape);
  Field(v, "cornerRadius", cornerRadius);
  Field(v, "ringThickness", ringThickness);
  Field(v, "fillMethod", fillMethod);
  Field(v, "fillAmount", fillAmount);
  Field(v, "fillOrigin", fillOrigin);
  Field(v, "fillClockwise", fillClockwise);
}

}  // namespace Engine::UI
