/*
 * Passes the base's fields, then the shape, colour and sorting fields, to a visitor.
 */
#include "engine/render/MeshRenderer.h"

namespace Engine {

void MeshRenderer::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "mesh", mesh);
  Field(v, "color", color);
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
}

}  // namespace Engine
