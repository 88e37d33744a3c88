#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

/// Draws a built-in shape at its object's pose, sized by the object's scale, in one colour.
/// Renderers draw by sorting layer (the order of `RenderSettings::sortingLayers`), then by
/// sorting order; colours with alpha below 1 are blended after everything opaque.
class MeshRenderer final : public Behaviour {
  AIRTURN_OBJECT(MeshRenderer, Behaviour)

 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color;
  std::string sortingLayerName = "Default";
  int32_t sortingOrder = 0;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
