#include "game/rider/RiderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rider/BikeController.h"
#include "game/rider/NoDeathZone.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RagdollController.h"
#include "game/rider/ScoreController.h"
#include "game/rider/Wheel.h"

namespace Game {

void RegisterRiderTypes() {
  Engine::TypeRegistry::Register<BikeController>();
  Engine::TypeRegistry::Register<Wheel>();
  Engine::TypeRegistry::Register<PlayerDeathHandler>();
  Engine::TypeRegistry::Register<NoDeathZone>();
  Engine::TypeRegistry::Register<RagdollController>();
  Engine::TypeRegistry::Register<ScoreController>();
}

}  // namespace Game
