#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Status.h"
#include "game/replay/Replay.h"

namespace Game {

/// The data directory's "daily" folder: the best run of the day with its replay ("2026-12-31.atr"),
/// which is its result. Keeping a new day's result removes the earlier days'. A result refused
/// when checked is set aside beside it ("2026-12-31.refused.atr", then "-2", ...), never deleted,
/// and no longer read as the day's.
class DailyResults {
 public:
  static constexpr const char* kFolder = "daily";

  explicit DailyResults(std::filesystem::path folder) : folder_(std::move(folder)) {}
  static DailyResults InDataDirectory();

  std::filesystem::path PathOf(int64_t day) const;
  bool Has(int64_t day) const;
  /// Keeps `run` as the result of `day` when it beats the one kept (written atomically, off the
  /// frame); true when it did.
  bool Keep(int64_t day, const Replay& run, const std::optional<Replay>& kept);
  /// Moves the day's result aside, saying why in the log.
  Engine::Status SetAside(int64_t day, const std::string& why);
  /// Whether `challenger` beats `best` as the day's run: the higher score, then the shorter run.
  static bool Beats(const Replay& challenger, const Replay& best);

 private:
  void RemoveOtherDays(int64_t day);

  std::filesystem::path folder_;
  std::optional<int64_t> lastKept_;  // the day of the last result handed to the writer
};

}  // namespace Game
