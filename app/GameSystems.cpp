#include "app/GameSystems.h"

#include <memory>

#include "engine/host/Host.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Airturn {

Engine::Status PrepareGame(Engine::Host& host, const PlayerOptions&) {
  host.loop().AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>());
  return Engine::Status::Ok();
}

void FinishGame(Engine::Host&, const PlayerOptions&) {}

}  // namespace Airturn
