/*
 * Hands the rider's component classes to the type registry in a single call, keeping no state of
 * its own. Asset files refer to these classes by type, so the call has to come before assets that
 * use them are loaded.
 */
#include "game/rider/RiderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rider/BikeController.h"
#include "game/rider/CamController.h"
#include "game/rider/DetachableWheel.h"
#include "game/rider/LooseFrame.h"
#include "game/rider/NoDeathZone.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RagdollController.h"
#include "game/rider/RiderEffects.h"
#include "game/rider/ScoreController.h"
#include "game/rider/Wheel.h"
#include "game/rider/WinHandler.h"
#include "game/rider/WinZone.h"
#include "game/rider/WinZoneCubesGenerator.h"

namespace Game {

// A new rider component that assets should name needs both its header above and an entry here.
// Register is a template taking the class itself, which is why the full headers are included
// instead of forward declarations.
void RegisterRiderTypes() {
  Engine::TypeRegistry::Register<BikeController>();
  Engine::TypeRegistry::Register<Wheel>();
  Engine::TypeRegistry::Register<PlayerDeathHandler>();
  Engine::TypeRegistry::Register<NoDeathZone>();
  Engine::TypeRegistry::Register<RagdollController>();
  Engine::TypeRegistry::Register<DetachableWheel>();
  Engine::TypeRegistry::Register<LooseFrame>();
  Engine::TypeRegistry::Register<ScoreController>();
  Engine::TypeRegistry::Register<Player>();
  Engine::TypeRegistry::Register<CamController>();
  Engine::TypeRegistry::Register<WinHandler>();
  Engine::TypeRegistry::Register<WinZone>();
  Engine::TypeRegistry::Register<WinZoneCubesGenerator>();
  Engine::TypeRegistry::Register<RiderEffects>();
}

}  // namespace Game
