/*
 * Stores finished runs as encoded files and decides which of them stay. `Keep` writes the last
 * run, compares a won run with what `Best` finds, writes it again under its level when it is
 * better, then prunes the folder. Writes are handed to a background writer, so `best_` answers for
 * a new best that may not be on disk yet.
 */
#include "game/replay/ReplayShelf.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"

namespace Game {

ReplayShelf ReplayShelf::InDataDirectory() {
  return ReplayShelf(std::filesystem::path(Engine::Storage::DataDirectory()) / kFolder);
}

std::filesystem::path ReplayShelf::BestPath(int64_t level) const {
  return folder_ / ("level-" + std::to_string(level) + ".atr");
}

// A run of 41 s with 100 points beats one of 42 s with 900, as the score only breaks a tie in
// time. Equal in both, the earlier run stays.
bool ReplayShelf::Beats(const Replay& challenger, const Replay& best) {
  if (challenger.outcome != Replay::Outcome::Won) return false;
  if (best.outcome != Replay::Outcome::Won) return true;
  if (challenger.seconds != best.seconds) return challenger.seconds < best.seconds;
  return challenger.score > best.score;
}

// Only a successful load is cached; a missing or refused file is looked for again on the next
// call.
std::optional<Replay> ReplayShelf::Best(int64_t level) {
  if (const auto it = best_.find(level); it != best_.end()) return it->second;
  const std::filesystem::path path = BestPath(level);
  if (!Engine::Storage::Exists(path.string())) return std::nullopt;
  Engine::Result<Replay> read = Replay::Load(path.string());
  if (!read) {
    Engine::Log::Warning("replay refused: " + read.error);
    return std::nullopt;
  }
  return best_[level] = std::move(read.value);
}

// Success means the folder exists and the bytes were handed over, not that they are on disk.
Engine::Status ReplayShelf::Write(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return Engine::Status::Fail(folder_.string() + ": " + error.message());
  // Off the frame: the run's writer syncs it on its own thread (a failure is logged there).
  Engine::Storage::Writer().Write(path.string(), bytes);
  return Engine::Status::Ok();
}

Engine::Status ReplayShelf::KeepLast(const Replay& run) {
  if (Engine::Status last = Write(LastPath(), run.Encode()); !last) return last;
  Prune({});
  return Engine::Status::Ok();
}

Engine::Status ReplayShelf::Keep(const Replay& run) {
  const std::string bytes = run.Encode();
  if (Engine::Status last = Write(LastPath(), bytes); !last) return last;
  const std::optional<Replay> best = Best(run.level);
  std::filesystem::path written;
  // A level whose file is missing or refused has no best, so any win takes its place.
  if (run.outcome == Replay::Outcome::Won && (!best || Beats(run, *best))) {
    written = BestPath(run.level);
    if (Engine::Status kept = Write(written, bytes); !kept) return kept;
    // Cached at once, so that the next `Best` does not depend on the writer having finished.
    best_[run.level] = run;
  }
  Prune(written);
  return Engine::Status::Ok();
}

void ReplayShelf::Prune(const std::filesystem::path& written) {
  struct Kept {
    std::filesystem::file_time_type written;
    std::filesystem::path path;
  };
  std::vector<Kept> kept;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    // The last run and the file just handed over are never candidates for removal, nor are files
    // of another kind.
    if (entry.path().extension() != ".atr" || entry.path() == LastPath() || entry.path() == written)
      continue;
    kept.push_back({entry.last_write_time(error), entry.path()});
  }
  // The last run and the one just handed to the writer (maybe not on disk yet) count too.
  const std::size_t allowed = kMaxFiles - 1 - (written.empty() ? 0 : 1);
  if (kept.size() <= allowed) return;
  std::sort(kept.begin(), kept.end(),
            [](const Kept& a, const Kept& b) { return a.written < b.written; });
  // Oldest first: with a best just written, 30 others may stay, so 33 candidates lose the first
  // three.
  for (std::size_t i = 0; i + allowed < kept.size(); ++i) {
    (void)Engine::Storage::Remove(kept[i].path.string());
    best_.clear();  // a removed best may be cached
  }
}

}  // namespace Game
