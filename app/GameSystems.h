#pragma once
#include <optional>

#include "app/PlayerOptions.h"
#include "engine/core/Status.h"
#include "game/replay/Replay.h"

namespace Engine {
class Host;
class RunSummary;
}  // namespace Engine

namespace Airturn {

/// The game's own loop systems, added before the scene loads: haptics, the Android bridge (the
/// modelled device), analytics (a JSON-lines file in the data directory), the fixed first seed
/// (--seed), the autoplay bot (--autoplay); except for a replay, the recorder, the ghost and the
/// level of the day, whose result for the day is `daily` as its check left it (DailyCheck).
Engine::Status PrepareGame(Engine::Host& host, const PlayerOptions& options,
                           std::optional<Game::Replay> daily = std::nullopt);
/// The game's figures for the run's summary line and state hash: state, level index, coins,
/// best score, and the bot's wins, deaths and paid landings.
void SummarizeGame(Engine::Host& host, Engine::RunSummary& summary);

}  // namespace Airturn
