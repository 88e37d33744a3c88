#pragma once
#include <cstdint>
#include <memory>

#include "game/replay/Replay.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayReader.h"

namespace Game {

/// A replay's frames, handed out one loop frame at a time: first `prelude` frames of 1/60 s with
/// no input (the run's warm-up follows them), then the recorded frames, then 1/60 s frames with
/// no input again. The clock moves it on; the input reads the frame it is on.
class ReplayFeed {
 public:
  ReplayFeed(std::shared_ptr<const Replay> replay, int prelude);

  /// Moves to the next loop frame and gives its length in seconds.
  double Next();
  /// The recorded frame the loop is on; null in the prelude and after the last.
  const ReplayFrame* current() const { return onRecorded_ ? &frame_ : nullptr; }
  /// Loop frames handed out, from 1.
  int loopFrame() const { return loopFrame_; }
  /// Recorded frames handed out.
  uint32_t recordedFrames() const { return recorded_; }
  const Replay& replay() const { return *replay_; }

 private:
  std::shared_ptr<const Replay> replay_;
  ReplayReader in_;
  ReplayFrame frame_;
  int prelude_;
  int loopFrame_ = 0;
  uint32_t recorded_ = 0;
  bool onRecorded_ = false;
};

}  // namespace Game
