/*
 * Passes the analytics controller to the type registry, keeping no state.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/AnalyticsController.h"

namespace Game {

void RegisterAnalyticsTypes() { Engine::TypeRegistry::Register<AnalyticsController>(); }

}  // namespace Game
