#include "game/run/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/levelgen/Section.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/Wheel.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/run/FlightPlan.h"

namespace Game {
namespace {

// Where the bot's finger goes down: the middle of the lower half of a portrait screen.
constexpr glm::vec2 kFinger{270, 300};
// The most turns the bot goes for on one jump.
constexpr int kMaxTurns = 2;
// A turn is tried only when holding to the ground would carry this far past it (degrees): the
// spare leaves room to stop the turn in time.
constexpr float kTurnSpare = 50;
// The turns of a jump may run this far past kMaxTurns whole turns (degrees).
constexpr float kLandingSlack = 15;
// On the ground the finger lifts when the front rises this far above the track (degrees).
constexpr float kMaxWheelie = 30;
// On the ground the finger lifts above this speed (world units per second): the features are
// built for it, and a chained level would otherwise carry more speed into each one.
constexpr float kCruise = 12.5f;
constexpr float kDegrees = 57.29578f;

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
  const Game::CoreDef* def = p ? p->CoreDef() : nullptr;
  if (!bike || !body || !def || !bike->backWheel || !bike->frontWheel) return Press(false);
  if (p->deathHandler && p->deathHandler->DeadOrDying()) return Press(false);
  SeeTrack();
  const float pitch = p->GetCurrentRotation();
  if (bike->OnGround()) {
    // Pedal, easing off when the front wheel rises too far off the track.
    const std::optional<TrackProfile::Ground> ground = track_.At(body->position().z);
    const bool wheelie = bike->backWheel->OnGround() && !bike->frontWheel->OnGround() &&
                         pitch - (ground ? ground->slope : 0.0f) > kMaxWheelie;
    return Press(!wheelie && body->velocity().z < kCruise);
  }
  Press(HoldInTheAir(*bike, *body, def->bike, pitch, p->CurrentAirRotation()));
}

void Autoplay::SeeTrack() {
  // A chained level lays its next section ahead when the rider enters one: look at every
  // section laid, not only the one under the bike.
  const Section* ahead = core_->SectionAhead();
  const Section* section = ahead ? ahead : core_->CurrentSection();
  if (section == seen_.Get()) return;
  seen_ = section;
  if (const Engine::SceneObject* cont = core_->dynamicCont.Get(); section && cont) {
    track_.Build(*cont);
  } else {
    track_.Clear();
  }
}

bool Autoplay::HoldInTheAir(const BikeController& bike, const Engine::RigidBody& body,
                            const BikeDef& def, float pitch, float air) {
  const glm::vec3 origin = body.position(), com = body.centerOfMass();
  FlightPlan::Bike shape{
      com,
      {bike.backWheel->transform().localPosition(), bike.frontWheel->transform().localPosition()},
      bike.backWheel->radius,
      body.drag(),
      body.angularDrag()};
  // Nose-up turning is negative about +X.
  const FlightPlan::State now{origin + body.rotation() * com, body.velocity(), pitch,
                              -body.angularVelocity().x * kDegrees};
  const float dt = Engine::Time::fixedDeltaTime();
  const FlightPlan::Touchdown lifted = FlightPlan::Fly(now, shape, def, track_, false, dt);
  if (!lifted.found) return lifted.pitch < 0;  // a fall: keep the bike level
  const FlightPlan::Touchdown held = FlightPlan::Fly(now, shape, def, track_, true, dt);
  // The landing aimed at: the turn nearest to where letting go now ends, or one more when holding
  // reaches it with room to spare (at most kMaxTurns in the whole jump).
  const float level = lifted.slope;
  const float done = air - pitch;  // turning behind us, so that turns count from the take-off
  const int nearest = static_cast<int>(std::lround((lifted.pitch - level) / 360));
  const int most =
      static_cast<int>(std::floor((360.0f * kMaxTurns + kLandingSlack - done - level) / 360));
  const int reachable =
      std::min(most, static_cast<int>(std::floor((held.pitch - kTurnSpare - level) / 360)));
  return lifted.pitch < level + 360.0f * std::max(reachable, nearest);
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
