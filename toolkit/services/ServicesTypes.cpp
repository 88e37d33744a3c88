/*
 * Adds the service components and data assets to the type registry in one call.
 */
#include "toolkit/services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/services/FpsCounter.h"
#include "toolkit/services/PauseController.h"
#include "toolkit/services/RatingConf.h"
#include "toolkit/services/RatingManager.h"
#include "toolkit/services/ScreenAutorotation.h"
#include "toolkit/services/VersionData.h"

namespace Toolkit {

void RegisterServicesTypes() {
  Engine::TypeRegistry::Register<VersionData>();
  Engine::TypeRegistry::Register<PauseController>();
  Engine::TypeRegistry::Register<FpsCounter>();
  // RatingPlatformConf has no registration here: it is a plain struct held by value in this
  // asset's list and reflected through it.
  Engine::TypeRegistry::Register<RatingConf>();
  Engine::TypeRegistry::Register<RatingManager>();
  Engine::TypeRegistry::Register<ScreenAutorotation>();
}

}  // namespace Toolkit
