#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/RotationStep.h"

namespace Game {

class CoreController;
class Player;

/// What the run in play did, counted in scaled game time from its start: how long it took, how
/// long it spent in each section it entered, and its landing of most whole turns. Every warm-up
/// clears it. Asked during the win (or the game over) it already counts up to that moment, so
/// listeners of the same event need not come after it.
class RunTally final : public Engine::Component {
  AIRTURN_OBJECT(RunTally, Engine::Component)

 public:
  Engine::Ref<CoreController> core;

  bool Started() const { return !entered_.empty(); }
  /// Seconds from the start of play to its end, or to now while it lasts; 0 before play.
  double Seconds() const;
  /// Sections entered since the start, the first one included.
  std::size_t SectionsEntered() const { return entered_.size(); }
  /// Seconds spent in the `index`-th section entered: the last one counts to the end, or to now.
  double SectionSeconds(std::size_t index) const;
  /// Most whole turns of a landing during play (backward; 0 for none).
  int32_t MostTurns() const { return mostTurns_; }
  /// The par of the level warmed up: the sum of its sections' pars.
  float Par() const;

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void OnWarmup();
  void OnEntered();
  void OnEnded();
  void OnLand(const Player& player);
  double End() const;

  std::vector<double> entered_;  // the time each section was entered
  std::optional<double> ended_;
  int32_t mostTurns_ = 0;
};

}  // namespace Game
