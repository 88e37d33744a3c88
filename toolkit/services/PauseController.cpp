/*
 * Tracks a run through three flags and raises an event at each step of pausing and resuming.
 * Resume either finishes at once through Resumed or starts a countdown, which Update ends by
 * calling Resumed. Application pause notifications feed into the same Pause and Resume, while
 * StartGame and StopGame reset the flags without raising an event.
 */
#include "toolkit/services/PauseController.h"

#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace Toolkit {

float PauseController::Elapsed() const {
  return static_cast<float>(Engine::Time::unscaledTime()) - resumingTime_;
}

float PauseController::ResumingRemainingTime() const {
  const float elapsed = Elapsed();
  const auto countdown = static_cast<float>(resumingCountdown);
  // With a countdown of 3 and 1.2 seconds elapsed this gives 1.8. It stays at 0 between the end of
  // the countdown and the Update that notices it.
  return elapsed > countdown ? 0.0f : countdown - elapsed;
}

void PauseController::StartGame() {
  resuming_ = false;
  started_ = true;
  paused_ = false;
}

void PauseController::StopGame() { resuming_ = started_ = paused_ = false; }

// Each operation changes its flags in this order around its event: listeners of onGamePaused
// still see Paused() false, listeners of onGameResumed still see it true.
void PauseController::Pause() {
  if (!enabled() || !started_) return;
  // Cancels a countdown in progress; otherwise Update would later call Resumed and undo this
  // pause.
  resuming_ = false;
  onGamePaused.Invoke();
  paused_ = true;
}

void PauseController::Resume() {
  if (resumingCountdown <= 0) {
    Resumed();
    return;
  }
  resuming_ = true;
  onGameResuming.Invoke();
  // Taken after the listeners have run, so their running time is not counted against the
  // countdown.
  resumingTime_ = static_cast<float>(Engine::Time::unscaledTime());
}

void PauseController::Resumed() {
  resuming_ = false;
  onGameResumed.Invoke();
  paused_ = false;
}

void PauseController::Update() {
  if (resuming_ && Elapsed() > static_cast<float>(resumingCountdown)) Resumed();
}

void PauseController::OnApplicationPause(bool paused) {
  if (Engine::Device::isEditor() && !pauseInEditor) return;
  if (paused) {
    // paused_ stays true during a countdown, so going to the background then neither raises
    // onGamePaused again nor cancels the countdown. With autoResume set, the return starts the
    // countdown afresh.
    if (!paused_ && started_) Pause();
  } else if (paused_ && started_ && autoResume) {
    Resume();
  }
}

void PauseController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "pauseInEditor", pauseInEditor);
  Field(v, "resumingCountdown", resumingCountdown);
  Field(v, "autoResume", autoResume);
}

void PauseController::DeclareMethods(Engine::MethodList& m) {
  m.Add("StartGame", &PauseController::StartGame);
  m.Add("StopGame", &PauseController::StopGame);
  m.Add("Pause", &PauseController::Pause);
  m.Add("Resume", &PauseController::Resume);
  m.Add("Resumed", &PauseController::Resumed);
}

}  // namespace Toolkit
