#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Status.h"
#include "game/replay/Replay.h"

namespace Game {

/// The replays folder of the data directory. It keeps the last run ("last.atr"), the best won
/// run of each level ("level-N.atr": the shortest, then the higher score), and at most
/// `kMaxFiles` files in all: the oldest best runs go first. Every file is written atomically, off
/// the frame by the run's writer (`Storage::Writer`).
class ReplayShelf {
 public:
  static constexpr int kMaxFiles = 32;
  static constexpr const char* kFolder = "replays";

  /// `folder` is created when the first replay is kept.
  explicit ReplayShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}
  /// The replays folder of the data directory in use.
  static ReplayShelf InDataDirectory();

  /// Keeps `run` as the last run and, when it is the level's best, as its best.
  Engine::Status Keep(const Replay& run);
  /// Keeps `run` as the last run only.
  Engine::Status KeepLast(const Replay& run);
  /// The best won run of `level`, or nothing (a damaged file is refused and logged).
  std::optional<Replay> Best(int64_t level);

  std::filesystem::path LastPath() const { return folder_ / "last.atr"; }
  std::filesystem::path BestPath(int64_t level) const;
  /// Whether `challenger` beats `best` as a level's best run.
  static bool Beats(const Replay& challenger, const Replay& best);

 private:
  Engine::Status Write(const std::filesystem::path& path, const std::string& bytes);
  // Removes the oldest best runs over the bound; `written` was just handed to the writer.
  void Prune(const std::filesystem::path& written);

  std::filesystem::path folder_;
  std::map<int64_t, Replay> best_;  // best runs read or written so far, by level
};

}  // namespace Game
