/*
 * Hands the shadow's authored numbers to a visitor, after the base's fields.
 */
#include "engine/render/BlobShadow.h"

namespace Engine {

void BlobShadow::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "radius", radius);
  Field(v, "strength", strength);
  Field(v, "height", height);
}

}  // namespace Engine
