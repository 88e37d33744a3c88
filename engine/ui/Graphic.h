#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Color.h"
#include "engine/ui/UIMeshBuilder.h"

namespace Engine::UI {

class RectTransform;

/// Something of the UI that draws into its rectangle and can be hit by touches. Needs a
/// `RectTransform` on its object (one is added when missing). A disabled graphic draws nothing
/// and is not hit.
class Graphic : public Behaviour {
  AIRTURN_OBJECT(Graphic, Behaviour)

 public:
  Color color;
  /// Whether raycasts (touches) can hit it.
  bool raycastTarget = true;
  /// Multiplies `color`; controls set it for their pressed and disabled looks.
  Color tint;

  RectTransform& rectTransform() const;
  /// `color` times `tint`.
  Color drawColor() const;

  /// Adds the graphic's quads for the frame.
  virtual void PopulateMesh(UIMeshBuilder& builder, const MeshContext& context) = 0;
  /// Whether a touch at `screenPoint`, already known to lie inside the rectangle, hits it;
  /// `groupsAllow` says whether the canvas groups above let touches through to it.
  virtual bool Raycast(glm::vec2 screenPoint, bool groupsAllow) const;

  void Awake() override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
