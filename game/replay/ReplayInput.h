#pragma once
#include <memory>

#include "engine/input/InputSource.h"
#include "game/replay/ReplayFeed.h"

namespace Game {

/// The input during a replay: what the recorded frame was told, scaled from the recorded screen
/// to this one.
class ReplayInput final : public Engine::InputSource {
 public:
  explicit ReplayInput(std::shared_ptr<ReplayFeed> feed) : feed_(std::move(feed)) {}
  void Poll(Engine::InputState& state) override;

 private:
  std::shared_ptr<ReplayFeed> feed_;
};

}  // namespace Game
