#pragma once
#include <memory>

#include "engine/core/Clock.h"
#include "game/replay/ReplayFeed.h"

namespace Game {

/// The loop's clock during a replay: each frame lasts what the recorded one did.
class ReplayClock final : public Engine::Clock {
 public:
  explicit ReplayClock(std::shared_ptr<ReplayFeed> feed) : feed_(std::move(feed)) {}
  double NextFrameSeconds() override { return feed_->Next(); }

 private:
  std::shared_ptr<ReplayFeed> feed_;
};

}  // namespace Game
