#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Game {

class Player;

/// On the rider: two looping sounds that follow the ride. `rolling` sounds while a wheel is on
/// the ground, louder and higher the faster the back wheel spins; `whoosh` sounds in the air,
/// louder and higher the faster the bike turns. Both fall silent once the rider is dying or the
/// level is won, and every change is eased so that nothing clicks.
class RiderSounds final : public Engine::Behaviour {
  AIRTURN_OBJECT(RiderSounds, Engine::Behaviour)

 public:
  Engine::Ref<Player> player;
  Engine::Ref<Engine::AudioSource> rolling;
  Engine::Ref<Engine::AudioSource> whoosh;
  float rollVolume = 0.5f;  ///< at `fullRollSpin` and above
  float fullRollSpin = 20;  ///< radians per second of the back wheel
  float rollPitchAtRest = 0.6f;
  float rollPitchPerSpin = 0.04f;  ///< pitch added per radian per second
  float whooshVolume = 0.5f;       ///< at `fullWhooshTurn` and above
  float fullWhooshTurn = 540;      ///< degrees per second
  float ease = 10;                 ///< per second: the share of the way to the target taken

  /// Volume and pitch of the rolling sound at `spin` (rad/s, either way round).
  float RollVolume(float spin, bool onGround) const;
  float RollPitch(float spin) const;
  /// Volume and pitch of the whoosh at `turn` (degrees per second, either way round).
  float WhooshVolume(float turn, bool airborne) const;
  float WhooshPitch(float turn) const;

  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
