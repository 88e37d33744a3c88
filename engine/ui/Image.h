#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

/// The outline an image is cut to; drawn as a distance field, so edges stay crisp at any size.
enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };
AIRTURN_ENUM(ImageShape, Rectangle, RoundedRectangle, Circle, Ring)

/// Whether and how an image shows only part of itself.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
AIRTURN_ENUM(FillMethod, None, Horizontal, Vertical, Radial360)

/// A coloured rectangle, or a sprite tinted by the colour, cut to a shape and optionally
/// filled in part: horizontally (from the left, or from the right with `fillOrigin` 1),
/// vertically (from the bottom, or the top with 1), or radially around the centre starting at
/// the bottom, right, top or left (`fillOrigin` 0 to 3), clockwise or not.
class Image final : public Graphic {
  AIRTURN_OBJECT(Image, Graphic)

 public:
  Ref<Sprite> sprite;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 16.0f;  ///< RoundedRectangle, canvas units
  float ringThickness = 8.0f;  ///< Ring, canvas units
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  ///< 0..1
  int32_t fillOrigin = 0;
  bool fillClockwise = true;

  void PopulateMesh(UIMeshBuilder& builder, const MeshContext& context) override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
