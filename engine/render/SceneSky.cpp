/*
 * Hands each sky and fog field to a visitor under a fixed name, whether or not the sky is enabled.
 */
#include "engine/render/SceneSky.h"

#include "engine/reflect/Field.h"

namespace Engine {

void SceneSky::Reflect(FieldVisitor& v) {
  Field(v, "enabled", enabled);
  Field(v, "zenith", zenith);
  Field(v, "horizon", horizon);
  Field(v, "sun", sun);
  Field(v, "sunDirection", sunDirection);
  Field(v, "sunSize", sunSize);
  Field(v, "fogStart", fogStart);
  Field(v, "fogEnd", fogEnd);
}

}  // namespace Engine
