/*
 * Exposes the light's fields to a visitor, each under a fixed name.
 */
#include "engine/render/SceneLight.h"

#include "engine/reflect/Field.h"

namespace Engine {

void SceneLight::Reflect(FieldVisitor& v) {
  Field(v, "direction", direction);
  Field(v, "color", color);
  Field(v, "ambient", ambient);
  Field(v, "groundAmbient", groundAmbient);
}

}  // namespace Engine
