#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/host/RunSummary.h"
#include "game/replay/Replay.h"

namespace Engine {
class Host;
struct HostOptions;
}  // namespace Engine

namespace Game {
class ReplayFeed;
}

namespace Airturn {

/// The player's --replay: a recorded run drives the loop (its frame lengths and its input) in a
/// data directory of its own, so that the player's record stays as it was; when the run ends,
/// its state is set against the recorded one.
class ReplayRun {
 public:
  /// Reads the file; refuses a damaged or foreign one with a message naming it.
  static Engine::Result<std::shared_ptr<ReplayRun>> Open(const std::string& path);
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  /// Sets the host to replay: clock, input, data directory, and without a window the frames.
  Engine::Status Configure(Engine::HostOptions& host);
  /// The game's turn: the forced warm-up and the driver.
  void Prepare(Engine::Host& host);
  /// After the last frame: keeps the run's end as replayed (or its state, when it had not ended).
  void Finish(Engine::Host& host);

  /// One JSON line: the run's end as replayed, and "recorded": the hash it must have.
  std::string SummaryLine() const;
  /// Fails, saying where, when the replay did not end as the recording did (frame, state hash,
  /// score).
  Engine::Status Verdict() const;

 private:
  ReplayRun() = default;

  std::shared_ptr<const Game::Replay> replay_;
  std::shared_ptr<Game::ReplayFeed> feed_;
  std::filesystem::path dataDir_;
  Engine::RunSummary end_;
  int64_t endScore_ = 0;
  bool ended_ = false;
};

}  // namespace Airturn
