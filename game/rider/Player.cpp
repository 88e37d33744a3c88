/*
 * Links touch input, the bike's control law, the ragdolls and the landing report. Awake subscribes
 * to the death and win handlers; input then only sets flags, and Update does the per-frame work of
 * pedalling, air rotation and particles. Pitch changes add up while the bike is off the ground,
 * and DoLand turns the sum into a reward step for the onLand subscribers. Dying freezes that sum,
 * while a win reports it at once.
 */
#include "game/rider/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/rider/BikeController.h"
#include "game/rider/Pitch.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RagdollController.h"
#include "game/rider/WinHandler.h"

namespace Game {

void Player::Awake() {
  // First subscribers: the player's own handlers run before anyone else's.
  if (PlayerDeathHandler* death = deathHandler.Get()) {
    death->OnDie.Subscribe(*this, [this] { OnDie(); });
    death->OnDying.Subscribe(*this, [this] { OnDying(); });
    // Death stays barred until InputDown allows it, which takes a touch after the run has started.
    death->CanDie = false;
  }
  if (WinHandler* win = winHandler.Get()) win->onWin.Subscribe(*this, [this] { OnWin(); });
  started = false;
}

bool Player::DeadOrDying() const {
  const PlayerDeathHandler* death = deathHandler.Get();
  return death && death->DeadOrDying();
}

void Player::InputDown(const glm::vec3&) {
  if (BikeController* bike = bikeController.Get()) bike->Accelerate = true;
  PlayerDeathHandler* death = deathHandler.Get();
  const WinHandler* win = winHandler.Get();
  // A touch after a win must not allow death again, because OnWin has just barred it. Releasing
  // the touch leaves CanDie as it is.
  if (started && death && !(win && win->Won()) && !death->DeadOrDying()) death->CanDie = true;
}

void Player::InputMove(const glm::vec3&) {}

void Player::InputUp() {
  if (BikeController* bike = bikeController.Get()) bike->Accelerate = false;
}

void Player::InputCancel() { InputUp(); }

void Player::Update() {
  UpdatePedalling(Engine::Time::deltaTime());
  UpdateAirRotation();
  UpdateAirParticles();
}

void Player::UpdateAirParticles() {
  const BikeController* bike = bikeController.Get();
  // With no bike controller this counts as grounded and the emitters stop, whereas
  // UpdateAirRotation treats the same case as airborne.
  const bool airborne = bike && !bike->OnGround() && !DeadOrDying();
  for (const auto& ref : airParticles) {
    Engine::ParticleEmitter* e = ref.Get();
    if (!e) continue;
    // Play and Stop are called only on a change of state, so a running emitter is not restarted
    // every frame.
    if (!airborne && e->IsPlaying()) {
      e->Stop();
    } else if (airborne && !e->IsPlaying()) {
      e->Play();
    }
  }
}

void Player::UpdatePedalling(float dt) {
  float target = 0;
  const BikeController* bike = bikeController.Get();
  if (const Engine::RigidBody* b = body.Get(); b && bike && bike->Accelerate)
    target = std::clamp(glm::dot(b->velocity(), b->forward()) / maxPedalSpeed, 0.0f, 1.0f);
  const float rate = target > pedalSpeed ? pedalAccel : pedalDecel;
  const float step = rate * dt;
  const float distance = std::fabs(target - pedalSpeed);
  // Moves linearly and lands exactly on the target when it is within one step, so it cannot swing
  // around it. With pedalAccel 2 and dt 0.02 the step is 0.04: from 0 toward 0.5 it goes to 0.04,
  // and from 0.48 straight to 0.5.
  pedalSpeed = distance <= step ? target : pedalSpeed + std::copysign(step, target - pedalSpeed);
  if (Engine::AnimationController* anim = bikerAnim.Get()) anim->SetFloat("PedalSpeed", pedalSpeed);
}

float Player::GetCurrentRotation() const { return PitchDegrees(transform().forward()); }

float Player::CurrentAirRotationDisplay() const {
  const Game::CoreDef* def = CoreDef();
  const float bonus = def ? def->bonusRotation : 0.0f;
  // With a bonus of 30, a rotation of 340 becomes 370 and shows as 360, while 320 becomes 350 and
  // shows as 0. Truncation, unlike floor, keeps a partial forward turn at 0 instead of -360.
  return std::trunc((currentAirRotation + bonus) / 360.0f) * 360.0f;
}

int32_t Player::CurrentAirTurns() const {
  return static_cast<int32_t>(CurrentAirRotationDisplay() / 360.0f);
}

void Player::UpdateAirRotation() {
  if (DeadOrDying()) return;
  const BikeController* bike = bikeController.Get();
  const float r = GetCurrentRotation();
  if (bike && bike->OnGround()) {
    // Despite its name, wasOnAir is true when the last frame was on the ground, so this catches
    // the change from air to ground. DoLand must come before the reset below, as it reads the sum.
    if (!wasOnAir) DoLand();
    currentAirRotation = 0;
  } else {
    // Pitch jumps between 180 and -180 when the bike is upside down, so the shorter way round is
    // taken: from 170 to -170 gives -340, corrected to +20. This holds as long as the bike turns
    // less than 180 degrees in a frame.
    float d = r - lastAirRotation;
    if (d < -180) {
      d += 360;
    } else if (d > 180) {
      d -= 360;
    }
    currentAirRotation += d;
    // Every airborne frame: formatted on the stack, and only when information lines are kept.
    if (Engine::Log::IsEnabled(Engine::LogLevel::Info)) {
      char line[96];
      std::snprintf(line, sizeof line, "deltaR : %g -  currentAirRotation %g",
                    static_cast<double>(d), static_cast<double>(CurrentAirRotationDisplay()));
      Engine::Log::Info(line, &sceneObject());
    }
  }
  // Also stored on the ground, so the first airborne frame measures from the pitch at take-off.
  lastAirRotation = r;
  wasOnAir = bike && bike->OnGround();
}

void Player::DoLand() {
  const float display = CurrentAirRotationDisplay();
  if (Engine::Log::IsEnabled(Engine::LogLevel::Info)) {
    char line[64];
    std::snprintf(line, sizeof line, "== Land : rotation %g", static_cast<double>(display));
    Engine::Log::Info(line, &sceneObject());
  }
  const Game::CoreDef* def = CoreDef();
  const std::optional<RotationStep> step = def ? def->GetRotationStep(display) : std::nullopt;
  // Called before the sum is cleared, so subscribers can still read the rotation of this jump.
  // Without a core definition the step is empty, but the landing is still reported.
  if (onLand.Count() > 0) onLand(step);
  currentAirRotation = 0;
  for (const auto& ref : landParticles)
    if (Engine::ParticleEmitter* e = ref.Get()) e->Play();
}

void Player::OnDying() {
  Engine::RigidBody* b = body.Get();
  // Both ragdolls start with the body's current velocity, so rider and parts carry on with the
  // crash instead of dropping from rest.
  if (RagdollController* rider = ragdollController.Get())
    rider->Activate(b ? b->velocity() : glm::vec3(0));
  if (RagdollController* parts = bikeRagdoll.Get())
    parts->Activate(b ? b->velocity() : glm::vec3(0));
  if (BikeController* bike = bikeController.Get()) bike->SetEnabled(false);
  if (b) b->SetConstraints(Engine::MotionConstraints{});
}

void Player::OnDie() {
  // The win handler is switched off only when death is declared, not when dying begins.
  if (WinHandler* win = winHandler.Get()) win->SetEnabled(false);
}

void Player::OnWin() {
  if (PlayerDeathHandler* death = deathHandler.Get()) death->CanDie = false;
  if (BikeController* bike = bikeController.Get()) bike->SetEnabled(false);
  Engine::RigidBody* b = body.Get();
  // Only the rider comes loose here; the bike's own ragdoll is left inactive, so the bike stays in
  // one piece.
  if (RagdollController* rider = ragdollController.Get())
    rider->Activate(b ? b->velocity() : glm::vec3(0));
  // A win in mid-air counts as a landing, so the turns made so far are reported; the sum then
  // restarts from 0.
  DoLand();
}

// The range checks follow the fields they concern, so they judge the values just visited.
void Player::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "bikeController", bikeController);
  Engine::Field(v, "deathHandler", deathHandler);
  Engine::Field(v, "winHandler", winHandler);
  Engine::Field(v, "ragdollController", ragdollController);
  Engine::Field(v, "bikeRagdoll", bikeRagdoll);
  Engine::Field(v, "body", body);
  Engine::Field(v, "bikerAnim", bikerAnim);
  Engine::Field(v, "maxPedalSpeed", maxPedalSpeed);
  Engine::Field(v, "pedalAccel", pedalAccel);
  Engine::Field(v, "pedalDecel", pedalDecel);
  // Past these the bike's speed leaves what the physics can step.
  Engine::RejectOutside(v, "maxPedalSpeed", maxPedalSpeed, 0.0f, 1000.0f);
  Engine::RejectOutside(v, "pedalAccel", pedalAccel, 0.0f, 10000.0f);
  Engine::RejectOutside(v, "pedalDecel", pedalDecel, 0.0f, 10000.0f);
  Engine::Field(v, "airParticles", airParticles);
  Engine::Field(v, "landParticles", landParticles);
}

}  // namespace Game
