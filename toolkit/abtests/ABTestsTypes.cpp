/*
 * Enters the two definition assets and the two components of the feature-flag system in the
 * engine's type registry; ABFeature and ABCohortDef are plain structs, reflected as values inside
 * ABFeaturesDef, and are not entered.
 */
#include "toolkit/abtests/ABTestsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Toolkit::ABTests {

void RegisterABTestsTypes() {
  Engine::TypeRegistry::Register<ABCohortsDef>();
  Engine::TypeRegistry::Register<ABFeaturesDef>();
  Engine::TypeRegistry::Register<ABFeaturesController>();
  Engine::TypeRegistry::Register<ToolkitABCohortProvider>();
}

}  // namespace Toolkit::ABTests
