/*
 * Times a run from the core controller's events. A warm-up clears the record, the start and each
 * section change append an entry time, and a win or game over fixes the end. Durations are
 * differences between these times, with the present standing in for an end not yet reached.
 */
#include "game/run/RunTally.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/levelgen/Section.h"
#include "game/rider/Player.h"
#include "game/run/CoreController.h"

namespace Game {

void RunTally::Awake() {
  CoreController* c = core.Get();
  if (!c) return;
  c->onWarmup.AddListener([this] { OnWarmup(); }, this);
  c->onGameStarted.AddListener([this] { OnEntered(); }, this);
  c->onSectionChanged.AddListener([this] { OnEntered(); }, this);
  c->onGameWon.AddListener([this] { OnEnded(); }, this);
  c->onGameOver.AddListener([this] { OnEnded(); }, this);
}

void RunTally::OnWarmup() {
  entered_.clear();
  ended_.reset();
  mostTurns_ = 0;
  const CoreController* c = core.Get();
  if (!c) return;
  // Reserved here, where a warm-up allocates anyway: a section's entry during play must not.
  entered_.reserve(c->CurrentLevelPrefabs().size() + 1);
  // The controller creates the rider before it raises onWarmup, so this is the new level's rider
  // and needs its own subscription.
  Player* player = c->CurrentPlayer();
  if (!player) return;
  player->onLand.Subscribe(*this,
                           [this, p = Engine::Ref<Player>(*player)](std::optional<RotationStep>) {
                             if (const Player* landed = p.Get()) OnLand(*landed);
                           });
}

void RunTally::OnEntered() {
  if (!ended_) entered_.push_back(Engine::Time::time());
}

void RunTally::OnEnded() {
  // Only the first end counts; a later one does not move the time.
  if (Started() && !ended_) ended_ = Engine::Time::time();
}

void RunTally::OnLand(const Player& player) {
  // A tumble after the end is not part of the run.
  const CoreController* c = core.Get();
  if (!c || c->GameStateMachine.CurrentState() != &c->GS_STARTED) return;
  mostTurns_ = std::max(mostTurns_, player.CurrentAirTurns());
}

double RunTally::End() const { return ended_ ? *ended_ : Engine::Time::time(); }

double RunTally::Seconds() const { return Started() ? End() - entered_.front() : 0; }

double RunTally::SectionSeconds(std::size_t index) const {
  if (index >= entered_.size()) return 0;
  // A section lasts until the next one is entered, and the last until the end: entries at 10, 14.5
  // and 30 with an end at 33 give 4.5, 15.5 and 3 seconds.
  const double to = index + 1 < entered_.size() ? entered_[index + 1] : End();
  return to - entered_[index];
}

float RunTally::Par() const {
  const CoreController* c = core.Get();
  return c ? Section::ParOf(c->CurrentLevelPrefabs()) : 0;
}

void RunTally::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "core", core);
}

}  // namespace Game
