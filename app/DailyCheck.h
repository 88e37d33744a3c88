#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/PlayerOptions.h"
#include "engine/core/Status.h"
#include "game/replay/Replay.h"

namespace Airturn {

/// The check of the level of the day's result when the player loads it, before play: the run is
/// replayed headless, in a data directory of its own, and must end with the score and the state
/// hash its file claims. A result that does not is set aside with the reason in the log, and is
/// not the day's best.
class DailyCheck {
 public:
  /// The result kept for `day` in `dataDirectory` when it replays soundly with the game in
  /// `assets`; none when there is none or it was refused.
  static std::optional<Game::Replay> Run(const std::filesystem::path& dataDirectory,
                                         const std::string& assets, int64_t day);
  /// Replays the result in `path` with the game in `assets`; fails saying how it parted (or why
  /// the file was refused).
  static Engine::Status Verify(const std::string& path, const std::string& assets);
  /// The data directory `player` plays in.
  static std::filesystem::path DataDirectory(const PlayerOptions& player);
};

}  // namespace Airturn
