#include "game/replay/ReplayFeed.h"

#include <string_view>

namespace Game {
namespace {
// Long enough for a fixed step: the prelude's warm-up fills the world, and the run's then finds
// it emptied and started afresh, as every run after a process's first does.
constexpr double kIdleFrame = 1.0 / 30.0;
}  // namespace

ReplayFeed::ReplayFeed(std::shared_ptr<const Replay> replay, int prelude)
    : replay_(std::move(replay)),
      in_(std::string_view(reinterpret_cast<const char*>(replay_->frames.data()),
                           replay_->frames.size())),
      prelude_(prelude) {}

double ReplayFeed::Next() {
  ++loopFrame_;
  onRecorded_ = false;
  if (loopFrame_ <= prelude_ || recorded_ >= replay_->frameCount) return kIdleFrame;
  // The frames were checked whole when the replay was decoded.
  const float previous = recorded_ == 0 ? 0.0f : frame_.seconds;
  if (!frame_.Read(in_, previous)) return kIdleFrame;
  ++recorded_;
  onRecorded_ = true;
  // The loop reads a frame's length as a float: the recorded one, exactly.
  return static_cast<double>(frame_.seconds);
}

}  // namespace Game
