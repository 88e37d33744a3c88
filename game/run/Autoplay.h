#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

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
/// wheelie, or above a cruising speed when a gap lies ahead. In the air it looks at the track ahead
/// and flies the bike forward both ways, finger held and lifted: it aims at the most whole turns
/// that holding reaches with room to spare, and holds while letting go would land short of them. At
/// the end of a run it leaves, as the end screens' exits do, and the next run starts.
///
/// The other strategies stand for what a player might try instead of clearing levels, to weigh
/// the economy against: once the rider is dying they take the in-game retry at once, the
/// quickest way back to another coin.
class Autoplay final : public Engine::LoopSystem {
 public:
  enum class Strategy {
    Fly,        ///< the look-ahead above
    Pedal,      ///< holds on the ground, lifts in the air: never turns over on purpose
    FlipCrash,  ///< flies as the look-ahead does to its first paid landing, then holds to a crash
    AirHold,    ///< holds on the ground and for the first kAirHoldSeconds of every jump
  };
  static constexpr float kAirHoldSeconds = 0.7f;
  /// The strategy of a command-line name: fly, pedal, flip-crash or air-hold.
  static std::optional<Strategy> StrategyNamed(std::string_view name);

  struct Figures {
    int32_t wins = 0;
    int32_t deaths = 0;
    int32_t landingsPaid = 0;  ///< landings that earned a reward step
    int64_t coinsEarned = 0;
    double wonSeconds = 0;     ///< game time of the won runs, start to win
    double playedSeconds = 0;  ///< game time since the bot first saw the game, menus included

    /// Coins earned per minute of play; 0 before any time has passed.
    double CoinsPerMinute() const;
  };

  explicit Autoplay(Engine::ScriptedInput& input, Strategy strategy = Strategy::Fly)
      : input_(input), strategy_(strategy) {}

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
  bool Finger(const Player& p, const BikeController& bike, const Engine::RigidBody& body);
  void RetryWhileDying();
  bool GapAhead(float z) const;
  void SeeTrack();
  bool HoldInTheAir(const BikeController& bike, const Engine::RigidBody& body, const BikeDef& def,
                    float pitch, float air);
  void Press(bool down);

  Engine::ScriptedInput& input_;
  Strategy strategy_;
  Engine::Ref<CoreController> core_;
  Engine::Ref<AppController> app_;
  Figures figures_;
  const GameStateType* state_ = nullptr;
  double stateSince_ = 0;
  double firstSeen_ = -1;
  double airSince_ = -1;    ///< when the bike last left the ground; -1 while it is on it
  double dyingSince_ = -1;  ///< when the rider began dying; -1 while it is not
  Engine::Ref<Section> seen_;
  TrackProfile track_;
  bool held_ = false;
  bool paidThisRun_ = false;
};

}  // namespace Game
