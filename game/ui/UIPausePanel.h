#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/services/PauseController.h"

namespace Game {

class CoreController;

/// What the game does with the pause controller: each run between its start and its end is a
/// pausable game; while paused the game's time stands still and `panel` shows "Paused", then the
/// resume countdown in whole seconds, which runs on unscaled time.
class UIPausePanel final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIPausePanel, Engine::Behaviour)

 public:
  Engine::Ref<Toolkit::PauseController> pauseController;  ///< authored
  Engine::Ref<CoreController> core;                       ///< authored
  Engine::Ref<Engine::SceneObject> panel;                 ///< authored, hidden until a pause
  Engine::Ref<Toolkit::TextWrapper> label;                ///< authored

  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void OnPaused();
  void OnResumed();
  void Show(bool shown);
  void ShowCountdown();

  float timeScaleBefore_ = 1;
  int32_t shownSecond_ = -1;  // the countdown figure on screen; -1 for none
};

}  // namespace Game
