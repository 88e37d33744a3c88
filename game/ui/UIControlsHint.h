#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Game {

class AppController;
class Player;

/// Teaches the controls on the first levels: while the rider rides, the pedal hint on the ground
/// and the flip hint in the air, with the touch hint's hand. Once the player has landed a paid
/// flip it stops for good: that is kept in the preference store, across launches.
class UIControlsHint final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIControlsHint, Engine::Behaviour)

 public:
  Engine::Ref<AppController> appController;
  Engine::Ref<Engine::SceneObject> pedalHint;  ///< active while the rider rides on the ground
  Engine::Ref<Engine::SceneObject> flipHint;   ///< active while the rider is in the air
  Engine::Ref<Engine::SceneObject> touchHint;  ///< the hand, active with either; may be absent
  int64_t teachingLevels = 2;                  ///< levels whose index is below this teach
  /// Seconds in the air before the flip hint replaces the pedal hint: a bump is no jump.
  float airDelay = 0.2f;
  std::string preferenceKey = "flipLanded";

  /// Whether a paid flip has ever landed.
  bool Learnt() const { return learnt_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  enum class Hint { None, Pedal, Flip };

  Player* Teaching() const;
  void Follow(Player* player);
  void Show(Hint hint);

  Engine::Ref<Player> followed_;
  Hint shown_ = Hint::None;
  float airborne_ = 0;
  bool learnt_ = false;
};

}  // namespace Game
