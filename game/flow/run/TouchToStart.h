#pragma once
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"

namespace Game {

class AppController;
class CoreController;

/// Until the game's screens exist, the window's only way in: a touch while a level waits starts
/// it, and a touch after a win or a game over warms up the next try. Input routing then hands the
/// same touch to the rider, so the first press also pedals. Not added to headless runs, where
/// the bot or a script plays.
class TouchToStart final : public Engine::LoopSystem {
 public:
  void BeginFrame() override;

 private:
  bool Find();

  Engine::Ref<CoreController> core_;
  Engine::Ref<AppController> app_;
};

}  // namespace Game
