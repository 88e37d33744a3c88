#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/host/RunSummary.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFeed.h"

namespace Game {

class CoreController;

/// Rebuilds a recorded run: it warms the level up at the point of the frame where the recording
/// did (with the engine's random source, the step accumulator and the time scale as they were),
/// lets the feed drive the frames, and takes the run's end state when it is won or lost. Goes
/// with a `ForcedWarmup` of the same level, which serves the application's first warm-up.
class ReplayDriver final : public Engine::LoopSystem {
 public:
  explicit ReplayDriver(std::shared_ptr<ReplayFeed> feed);
  ~ReplayDriver() override;

  /// Loop frames before the run's first: its warm-up comes after them.
  static int PreludeFrames(const Replay& replay);

  void BeginFrame() override;
  void AfterUpdate() override;

  /// The run's end as the replay reached it; nothing while it has not ended.
  const std::optional<Engine::RunSummary>& end() const { return end_; }
  /// The run's end when it has ended, else its state now (outcome `Unfinished`).
  Engine::RunSummary EndOrNow();
  /// The run's score when it ended; 0 while it has not.
  int64_t endScore() const { return endScore_; }

 private:
  void Hook();
  void Unhook();
  void WarmUp(bool now);
  void Restore();
  void OnEnd(Replay::Outcome outcome);

  std::shared_ptr<ReplayFeed> feed_;
  Engine::Ref<CoreController> core_;
  std::vector<uint64_t> listeners_;
  std::optional<Engine::RunSummary> end_;
  int64_t endScore_ = 0;
};

}  // namespace Game
