#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace Toolkit {

/// Turns the application going to the background into a game pause, and its return into a resume,
/// optionally through a countdown of whole seconds on unscaled time. It only tracks state and
/// raises its three event lists; whatever must freeze or count down listens to them. Pausing does
/// something only between `StartGame` and `StopGame`.
class PauseController final : public Engine::Behaviour {
  AIRTURN_OBJECT(PauseController, Engine::Behaviour)

 public:
  bool pauseInEditor = false;     ///< false: pause notifications are ignored in the authoring tool
  int32_t resumingCountdown = 0;  ///< seconds; 0 or less resumes at once
  bool autoResume = false;        ///< resume when the application returns to the foreground

  Engine::EventList<> onGamePaused;
  Engine::EventList<> onGameResuming;  ///< a countdown starts
  Engine::EventList<> onGameResumed;

  bool Started() const { return started_; }
  bool Paused() const { return paused_; }  ///< stays true during the countdown
  bool Resuming() const { return resuming_; }
  float resumingTime() const { return resumingTime_; }  ///< unscaled time the countdown began
  /// Seconds of the countdown left; meaningful only while `Resuming()`.
  float ResumingRemainingTime() const;

  void StartGame();
  void StopGame();
  /// Raises `onGamePaused` (also when already paused) if enabled and a run is in progress.
  void Pause();
  void Resume();
  void Resumed();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  float Elapsed() const;

  bool started_ = false, paused_ = false, resuming_ = false;
  float resumingTime_ = 0;
};

}  // namespace Toolkit
