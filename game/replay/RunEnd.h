#pragma once
#include <cstdint>

#include "engine/host/RunSummary.h"
#include "game/replay/Replay.h"

namespace Engine {
class Scene;
}

namespace Game {

class CoreController;

/// The state a run ends in, as a summary: its frame count and every rigid body of the scene,
/// then its outcome, level, score and the coins it won, all in the hash. Taken the moment the
/// run is won or lost; a replay of the run takes it at the same moment and must match.
Engine::RunSummary RunEnd(const Engine::Scene& scene, const CoreController& core, uint32_t frames,
                          Replay::Outcome outcome);

}  // namespace Game
