/*
 * Enters the core types in TypeRegistry with one call per type; a new core type that asset files
 * are to name needs its own line here.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterCoreTypes() {
  TypeRegistry::Register<Object>();
  TypeRegistry::Register<SceneObject>();
  TypeRegistry::Register<Transform>();
  TypeRegistry::Register<Component>();
  TypeRegistry::Register<Behaviour>();
  TypeRegistry::Register<DataAsset>();
  TypeRegistry::Register<Template>();
}

}  // namespace Engine
