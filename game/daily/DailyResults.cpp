/*
 * Keeps one replay file per day in a folder, named after the date. Keep compares a run with the
 * one its caller holds, clears out other days' files and hands the new one to the storage writer,
 * which may finish later. SetAside renames a day's file so that PathOf no longer leads to it.
 */
#include "game/daily/DailyResults.h"

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "game/daily/DailyLevel.h"

namespace Game {

DailyResults DailyResults::InDataDirectory() {
  return DailyResults(std::filesystem::path(Engine::Storage::DataDirectory()) / kFolder);
}

std::filesystem::path DailyResults::PathOf(int64_t day) const {
  return folder_ / (DailyLevel::Date(day) + ".atr");
}

bool DailyResults::Has(int64_t day) const { return Engine::Storage::Exists(PathOf(day).string()); }

// A tie on both score and time is no win, so the earlier run stays.
bool DailyResults::Beats(const Replay& challenger, const Replay& best) {
  if (challenger.score != best.score) return challenger.score > best.score;
  return challenger.seconds < best.seconds;
}

// With nothing kept, any run is taken. True means the replay was handed to the writer, not that it
// is on disk yet.
bool DailyResults::Keep(int64_t day, const Replay& run, const std::optional<Replay>& kept) {
  if (kept && !Beats(run, *kept)) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    Engine::Log::Warning("daily result not kept: " + folder_.string() + ": " + error.message());
    return false;
  }
  // An earlier day's result of this session may still be queued: it must land before it goes.
  if (lastKept_ && *lastKept_ != day) Engine::Storage::Writer().Flush();
  // Without the flush above, a queued write for an earlier day could land after this sweep and
  // leave its file behind.
  RemoveOtherDays(day);
  Engine::Storage::Writer().Write(PathOf(day).string(), run.Encode());
  lastKept_ = day;
  return true;
}

void DailyResults::RemoveOtherDays(int64_t day) {
  const std::string today = PathOf(day).filename().string();
  std::error_code error;
  // If the folder can't be opened, the error overload yields an empty range and nothing is
  // removed.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    // "YYYY-MM-DD.atr" only: what was set aside stays.
    if (name != today && name.size() == 14 && entry.path().extension() == ".atr" &&
        DailyLevel::ParseDate(name.substr(0, 10)))
      (void)Engine::Storage::Remove(entry.path().string());
  }
}

Engine::Status DailyResults::SetAside(int64_t day, const std::string& why) {
  const std::string from = PathOf(day).string();
  const std::string stem = (folder_ / DailyLevel::Date(day)).string() + ".refused";
  // The first try has no number, the second ends in "-2", and so on up to "-999". The move itself
  // reports a taken name, so no separate existence check can go stale between test and move.
  for (int n = 1; n < 1000; ++n) {
    const std::string to = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".atr";
    const Engine::Status moved = Engine::Storage::MoveNoReplace(from, to);
    if (moved) {
      Engine::Log::Warning("daily result refused, set aside as " + to + ": " + why);
      return moved;
    }
    // Only a taken name is worth another try; any other failure would meet the next name too and
    // goes back to the caller.
    if (moved.code != EEXIST) return moved;
  }
  return Engine::Status::Fail(from + ": too many results set aside already");
}

}  // namespace Game
