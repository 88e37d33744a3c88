#pragma once
#include "app/PlayerOptions.h"
#include "engine/core/Status.h"

namespace Engine {
class Host;
}

namespace Airturn {

/// The game's own loop systems, added before the scene loads: haptics, the fixed first seed
/// (--seed), the autoplay bot (--autoplay).
Engine::Status PrepareGame(Engine::Host& host, const PlayerOptions& options);
/// After the last frame: the game's figures on standard output (--summary).
void FinishGame(Engine::Host& host, const PlayerOptions& options);

}  // namespace Airturn
