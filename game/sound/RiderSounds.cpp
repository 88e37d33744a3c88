/*
 * Steers two audio sources by the rider's motion. Update reads the back wheel's spin and the
 * body's turning, the Roll and Whoosh functions make target volumes and pitches of them, and
 * EaseTo moves each source part of the way there. Nothing here starts or stops a source, it only
 * fades them, so both must already be playing to be heard.
 */
#include "game/sound/RiderSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/Wheel.h"
#include "game/rider/WinHandler.h"

namespace Game {
namespace {

// A full mark of 0 or less counts as reached at once, which also avoids dividing by it.
float Share(float value, float full) { return full > 0 ? std::clamp(value / full, 0.0f, 1.0f) : 1; }

void EaseTo(Engine::AudioSource* s, float volume, float pitch, float step) {
  if (!s) return;
  s->volume += (volume - s->volume) * step;
  s->pitch += (pitch - s->pitch) * step;
}

}  // namespace

float RiderSounds::RollVolume(float spin, bool onGround) const {
  return onGround ? rollVolume * Share(std::abs(spin), fullRollSpin) : 0.0f;
}

float RiderSounds::RollPitch(float spin) const {
  return rollPitchAtRest + rollPitchPerSpin * std::abs(spin);
}

float RiderSounds::WhooshVolume(float turn, bool airborne) const {
  return airborne ? whooshVolume * Share(std::abs(turn), fullWhooshTurn) : 0.0f;
}

float RiderSounds::WhooshPitch(float turn) const {
  // Runs from 0.8 when not turning to 1.3 at fullWhooshTurn and beyond; half of that turn gives
  // 1.05.
  return 0.8f + 0.5f * Share(std::abs(turn), fullWhooshTurn);
}

void RiderSounds::Update() {
  const Player* p = player.Get();
  if (!p) return;
  const BikeController* bike = p->bikeController.Get();
  const Wheel* wheel = bike ? bike->backWheel.Get() : nullptr;
  const Engine::RigidBody* body = p->body.Get();
  const PlayerDeathHandler* death = p->deathHandler.Get();
  const WinHandler* win = p->winHandler.Get();
  // A missing death or win handler counts as not dead and not won.
  const bool riding = p->Started() && !(death && death->DeadOrDying()) && !(win && win->Won());
  const bool onGround = riding && bike && bike->OnGround();
  const float spin = wheel ? wheel->WheelSpeed() : 0.0f;
  const float turn = body ? glm::degrees(body->angularVelocity().x) : 0.0f;
  // An ease of 8 and a frame of 0.05 s close 0.4 of the gap; the cap at 1 keeps a long frame from
  // overshooting the target.
  const float step = std::min(1.0f, ease * Engine::Time::deltaTime());
  EaseTo(rolling.Get(), RollVolume(spin, onGround), RollPitch(spin), step);
  // The bike is asked for again because without one onGround is false too, and that must not pass
  // for a jump.
  EaseTo(whoosh.Get(), WhooshVolume(turn, riding && bike && !bike->OnGround()), WhooshPitch(turn),
         step);
}

void RiderSounds::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "player", player);
  Engine::Field(v, "rolling", rolling);
  Engine::Field(v, "whoosh", whoosh);
  Engine::Field(v, "rollVolume", rollVolume);
  Engine::Field(v, "fullRollSpin", fullRollSpin);
  Engine::Field(v, "rollPitchAtRest", rollPitchAtRest);
  Engine::Field(v, "rollPitchPerSpin", rollPitchPerSpin);
  Engine::Field(v, "whooshVolume", whooshVolume);
  Engine::Field(v, "fullWhooshTurn", fullWhooshTurn);
  Engine::Field(v, "ease", ease);
}

}  // namespace Game
