#include "game/flow/run/Autoplay.h"

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/CoreController.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"

namespace Game {
namespace {

// Where the bot's finger goes down: the middle of the lower half of a portrait screen.
constexpr glm::vec2 kFinger{270, 300};
// A take-off at least this fast upward (m/s) leaves time for a whole turn.
constexpr float kFlipTakeOff = 6.0f;
// The bike keeps turning after the release for about this long (s) before the levelling acts.
constexpr float kReleaseLead = 0.22f;
// A flip is let go at this much turn (degrees); holding while the nose is down completes it.
constexpr float kFlipRelease = 300;
// In the air the finger holds while the nose is lower than this (degrees).
constexpr float kNoseDown = -10;
// ... unless the bike is still turning nose-up faster than this (degrees per second).
constexpr float kSettledTurn = 60;
// On the ground the finger lifts when the front rises past this (degrees).
constexpr float kMaxWheelie = 35;

}  // namespace

bool Autoplay::Find() {
  if (core_ && app_) return true;
  Engine::Loop* loop = Engine::Loop::Current();
  if (!loop) return false;
  if (CoreController* c = loop->scene().FindFirst<CoreController>()) {
    core_ = *c;
    c->currenciesController.onWinCurrencies.Subscribe(
        *c, [this](int32_t count, Engine::Ref<Engine::SceneObject>) {
          ++figures_.landingsPaid;
          figures_.coinsEarned += count;
        });
  }
  if (AppController* a = loop->scene().FindFirst<AppController>()) app_ = *a;
  return core_ && app_;
}

void Autoplay::Track(const GameStateType* state) {
  if (state == state_) return;
  CoreController& core = *core_;
  const double now = Engine::Time::time();
  if (state == &core.GS_WON) {
    ++figures_.wins;
    figures_.wonSeconds += now - stateSince_;
  } else if (state == &core.GS_GAME_OVER) {
    ++figures_.deaths;
  }
  state_ = state;
  stateSince_ = now;
}

void Autoplay::AfterUpdate() {
  if (!Find()) return;
  CoreController& core = *core_;
  Track(core.GameStateMachine.CurrentState());
  const bool settled = Engine::Time::time() - stateSince_ >= pause;
  if (state_ == &core.GS_STARTED && rides) return Ride();
  Press(false);
  if (!settled) return;
  if (state_ == &core.GS_WARMUP && startsRuns) {
    core.Go();
  } else if (keepPlaying && (state_ == &core.GS_WON || state_ == &core.GS_GAME_OVER)) {
    app_->Quit();
  }
}

void Autoplay::Ride() {
  const Player* p = core_->CurrentPlayer();
  const BikeController* bike = p ? p->bikeController.Get() : nullptr;
  const Engine::RigidBody* body = p ? p->body.Get() : nullptr;
  if (!bike || !body) return Press(false);
  if (p->deathHandler && p->deathHandler->DeadOrDying()) return Press(false);
  const float pitch = p->GetCurrentRotation();
  if (bike->OnGround()) {
    airTime_ = 0;
    flipping_ = false;
    // Pedal, easing off when the front wheel rises too far.
    return Press(pitch < kMaxWheelie);
  }
  airTime_ += Engine::Time::deltaTime();
  if (airTime_ <= 0.1f && body->velocity().y > kFlipTakeOff) flipping_ = true;
  // Nose-up turning is negative about +X; in degrees per second.
  const float turnRate = -body->angularVelocity().x * 57.29578f;
  if (flipping_) {
    if (p->CurrentAirRotation() + turnRate * kReleaseLead < kFlipRelease) return Press(true);
    flipping_ = false;
  }
  // Level flight: holding lifts the nose, letting go lets the release torque bring it down.
  Press(pitch < kNoseDown && turnRate < kSettledTurn);
}

void Autoplay::Press(bool down) {
  if (down == held_) return;
  held_ = down;
  const double now = Engine::Time::unscaledTime();
  if (down) {
    input_.Down(now, kFinger);
  } else {
    input_.Up(now);
  }
}

}  // namespace Game
