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
// Near a gap the finger lifts above this speed (world units per second): its kicker is built for
// it, and more speed bounces the bike at the kicker's foot so that it lands short. Elsewhere the
// bot pedals freely, for the air that turns need.
constexpr float kCruise = 12.5f;
// How far ahead a gap slows the bot (world units): lifting the finger sheds speed quickly.
constexpr float kGapLookAhead = 100;
constexpr float kGapProbeStep = 0.5f;
constexpr float kDegrees = 57.29578f;

}  // namespace

std::optional<Autoplay::Strategy> Autoplay::StrategyNamed(std::string_view name) {
  if (name == "fly") return Strategy::Fly;
  if (name == "pedal") return Strategy::Pedal;
  if (name == "flip-crash") return Strategy::FlipCrash;
  if (name == "air-hold") return Strategy::AirHold;
  return std::nullopt;
}

double Autoplay::Figures::CoinsPerMinute() const {
  return playedSeconds > 0 ? static_cast<double>(coinsEarned) * 60 / playedSeconds : 0;
}

bool Autoplay::Find() {
  if (core_ && app_) return true;
  Engine::Loop* loop = Engine::Loop::Current();
  if (!loop) return false;
  if (CoreController* c = loop->scene().FindFirst<CoreController>()) {
    core_ = *c;
    c->currenciesController.onWinCurrencies.Subscribe(
        *c, [this](int32_t count, Engine::Ref<Engine::SceneObject>) {
          figures_.coinsEarned += count;
          // Landings pay while the run is in play, the win's prize once it is won.
          const CoreController& core = *core_;
          if (core.GameStateMachine.CurrentState() == &core.GS_WON) return;
          ++figures_.landingsPaid;
          paidThisRun_ = true;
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
  airSince_ = dyingSince_ = -1;
  paidThisRun_ = false;
}

void Autoplay::AfterUpdate() {
  if (!Find()) return;
  CoreController& core = *core_;
  const double now = Engine::Time::time();
  if (firstSeen_ < 0) firstSeen_ = now;
  figures_.playedSeconds = now - firstSeen_;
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
  if (!bike || !body || !p->CoreDef() || !bike->backWheel || !bike->frontWheel) return Press(false);
  if (p->deathHandler && p->deathHandler->DeadOrDying()) {
    Press(false);
    return RetryWhileDying();
  }
  SeeTrack();
  Press(Finger(*p, *bike, *body));
}

bool Autoplay::Finger(const Player& p, const BikeController& bike, const Engine::RigidBody& body) {
  const bool ground = bike.OnGround();
  const double now = Engine::Time::time();
  if (ground) {
    airSince_ = -1;
  } else if (airSince_ < 0) {
    airSince_ = now;
  }
  switch (strategy_) {
    case Strategy::Pedal: return ground;
    case Strategy::FlipCrash:
      if (paidThisRun_) return true;
      break;
    case Strategy::AirHold: return ground || now - airSince_ < kAirHoldSeconds;
    case Strategy::Fly: break;
  }
  const float pitch = p.GetCurrentRotation();
  if (ground) {
    // Pedal, easing off when the front wheel rises too far off the track.
    const std::optional<TrackProfile::Ground> under = track_.At(body.position().z);
    const bool wheelie = bike.backWheel->OnGround() && !bike.frontWheel->OnGround() &&
                         pitch - (under ? under->slope : 0.0f) > kMaxWheelie;
    return !wheelie && (body.velocity().z < kCruise || !GapAhead(body.position().z));
  }
  return HoldInTheAir(bike, body, p.CoreDef()->bike, pitch, p.CurrentAirRotation());
}

bool Autoplay::GapAhead(float z) const {
  // The end of the track laid so far counts too: what comes next is not known yet.
  for (float d = 0; d < kGapLookAhead; d += kGapProbeStep)
    if (!track_.At(z + d)) return true;
  return false;
}

void Autoplay::RetryWhileDying() {
  // The look-ahead leaves through the game over, as the end screen's exit does.
  if (strategy_ == Strategy::Fly) return;
  const double now = Engine::Time::time();
  if (dyingSince_ < 0) dyingSince_ = now;
  if (now - dyingSince_ < pause) return;
  dyingSince_ = -1;
  ++figures_.deaths;
  core_->Retry();
  paidThisRun_ = false;
  stateSince_ = Engine::Time::time();  // the state stays "started": the new run starts now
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
