#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"
#include "toolkit/fx/FX.h"

namespace Game {

class WinZone;

/// On the rider: a contact with any part of a `WinZone` frees the zone's cubes and takes its
/// walls away, then declares the win in the same call, with a small and a big haptic pulse. A
/// disabled handler (after death) still opens the zone but declares nothing.
class WinHandler final : public CoreBehaviour {
  AIRTURN_OBJECT(WinHandler, CoreBehaviour)

 public:
  Engine::Ref<Toolkit::FX> winFx;  ///< played where the rider is at the win; may be absent
  Engine::Callback<> onReachEnd;   ///< the zone was reached, just before `onWin`
  Engine::Callback<> onWin;

  bool PendingWin() const { return pendingWin; }
  void SetPendingWin(bool value) { pendingWin = value; }
  bool Won() const { return won; }
  void SetWon(bool value) { won = value; }
  Game::WinZone* WinZone() const;
  void SetWinZone(Game::WinZone* zone);

  /// Looks for a `WinZone` on `obj` or its nearest ancestor that has one, opens it and declares.
  void CheckEnd(Engine::SceneObject& obj);
  void DidReachEnd(Game::WinZone& zone);
  void DidWin();

  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  bool pendingWin = false;
  bool won = false;
  Engine::Ref<Game::WinZone> winZone;
};

}  // namespace Game
