#pragma once
#include <cstdint>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "game/levelgen/TrackProfile.h"

namespace Engine {
class ScriptedInput;
class RigidBody;
}  // namespace Engine

namespace Game {

class AppController;
class CoreController;
class GameStateType;
class Player;
class BikeController;
class Section;
struct BikeDef;

/// A bot that plays as a finger would: it presses and releases through the scripted input
/// source, so every touch goes through the input routing to the rider. In warm-up it starts the
/// run (as the main menu's start control will); on the ground it pedals, easing off a steep
/// wheelie or above a cruising speed. In the air it looks at the track ahead and flies the bike
/// forward both ways, finger held and lifted: it aims at the most whole turns that holding reaches
/// with room to spare, and holds while letting go would land short of them. At the end of a run it
/// leaves, as the end screens' exits do, and the next run starts.
class Autoplay final : public Engine::LoopSystem {
 public:
  struct Figures {
    int32_t wins = 0;
    int32_t deaths = 0;
    int32_t landingsPaid = 0;  ///< landings that earned a reward step
    int64_t coinsEarned = 0;
    double wonSeconds = 0;  ///< game time of the won runs, start to win
  };

  explicit Autoplay(Engine::ScriptedInput& input) : input_(input) {}

  const Figures& figures() const { return figures_; }
  /// When false the bot leaves no finished run: it plays what is warmed up, once.
  bool keepPlaying = true;
  /// When false the bot never starts a run: the main menu's start control does.
  bool startsRuns = true;
  /// When false the bot keeps its finger off the screen and the rider is left alone.
  bool rides = true;
  /// Seconds the bot waits in warm-up and on an end state before acting.
  float pause = 0.4f;

  void AfterUpdate() override;

 private:
  bool Find();
  void Track(const GameStateType* state);
  void Ride();
  void SeeTrack();
  bool HoldInTheAir(const BikeController& bike, const Engine::RigidBody& body, const BikeDef& def,
                    float pitch, float air);
  void Press(bool down);

  Engine::ScriptedInput& input_;
  Engine::Ref<CoreController> core_;
  Engine::Ref<AppController> app_;
  Figures figures_;
  const GameStateType* state_ = nullptr;
  double stateSince_ = 0;
  Engine::Ref<Section> seen_;
  TrackProfile track_;
  bool held_ = false;
};

}  // namespace Game
