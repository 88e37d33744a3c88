/*
 * Makes the pooling components known to the type registry. The generic spawner enters only through
 * its concrete subclass, since a class template is not itself a type.
 */
#include "toolkit/pooling/PoolingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/pooling/PrefabSpawner.h"

namespace Toolkit::Pooling {

void RegisterPoolingTypes() {
  Engine::TypeRegistry::Register<PooledObject>();
  Engine::TypeRegistry::Register<PoolsManager>();
  Engine::TypeRegistry::Register<PrefabSpawner>();
  Engine::TypeRegistry::Register<DelayedDestroy>();
}

}  // namespace Toolkit::Pooling
