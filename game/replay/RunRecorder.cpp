/*
 * Records a run from its warm-up to its win or loss and hands it to the shelf. `BeginFrame`
 * captures each frame's input and appends it while a run is recorded, and `EndFrame` samples the
 * ghost's poses and passes on a finished run. The core's events switch between these states:
 * warm-up resets `run_`, start begins the poses, the end seals the result. `stage_` tracks which
 * part of the loop frame is running, so that an event can note where in the frame it came.
 */
#include "game/replay/RunRecorder.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/replay/GhostPose.h"
#include "game/replay/ReplayWriter.h"
#include "game/replay/RunEnd.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/ScoreController.h"
#include "game/rider/Wheel.h"
#include "game/run/CoreController.h"

namespace Game {

RunRecorder::RunRecorder(std::shared_ptr<ReplayShelf> shelf, std::string build,
                         std::size_t capacity)
    : shelf_(std::move(shelf)), build_(std::move(build)) {
  // The writers are bounded by the capacity reserved here, so it is also the limit on a run's
  // length.
  run_.frames.reserve(std::min(capacity, Replay::kMaxFrameBytes));
  run_.poses.reserve(std::min(capacity, Replay::kMaxPoseBytes));
}

RunRecorder::~RunRecorder() { Unhook(); }

// Called every frame, as the scene may not have its `CoreController` yet; once one is found, the
// first line returns early.
void RunRecorder::Hook() {
  if (core_) return;
  Engine::Loop* loop = Engine::Loop::Current();
  CoreController* core = loop ? loop->scene().FindFirst<CoreController>() : nullptr;
  if (!core) return;
  core_ = *core;
  // `Unhook` removes these by index, so the order here and there must match.
  listeners_ = {core->onWarmup.AddListener([this] { OnWarmup(); }),
                core->onGameStarted.AddListener([this] { OnStarted(); }),
                core->onGameWon.AddListener([this] { OnEnd(Replay::Outcome::Won); }),
                core->onGameOver.AddListener([this] { OnEnd(Replay::Outcome::Lost); })};
}

void RunRecorder::Unhook() {
  CoreController* core = core_.Get();
  if (!core || listeners_.size() != 4) return;
  core->onWarmup.RemoveListener(listeners_[0]);
  core->onGameStarted.RemoveListener(listeners_[1]);
  core->onGameWon.RemoveListener(listeners_[2]);
  core->onGameOver.RemoveListener(listeners_[3]);
}

// Runs at both ends of the frame so that `random_` holds the state from before a warm-up's draws.
// `OnWarmup` stores this copy, since the source may have moved by the time it is called.
void RunRecorder::SnapshotRandom() {
  // Only the warm-up's own draws move it in play: copying the state then is rare.
  if (Engine::Random::draws() == randomDraws_) return;
  random_ = Engine::Random::SaveState();
  randomDraws_ = Engine::Random::draws();
}

void RunRecorder::BeginFrame() {
  Hook();
  SnapshotRandom();
  const Engine::InputState& input = Engine::Input::state();
  frameFits_ = frame_.Capture(input, lastPointer_, Engine::Time::unscaledDeltaTime());
  // Updated whether or not a run is recorded, so that a run's first frame compares with the true
  // last position.
  lastPointer_ = input.pointerPosition();
  stage_ = Stage::AfterInput;
  appended_ = false;
  // A warm-up before the input's turn belongs to the frame starting now, so its time scale is
  // settled here, not at the frame's end.
  if (recording_ && readScaleAfter_ && warmupStage_ == Stage::BeforeInput) {
    run_.timeScale = Engine::Time::timeScale();
    readScaleAfter_ = false;
  }
  if (recording_) Append();
}

void RunRecorder::AfterFixedSteps(float) { stage_ = Stage::AfterSteps; }

void RunRecorder::EndFrame() {
  // Comes before the finished run is handed over, but `OnEnd` has cleared `recording_` by then, so
  // no pose follows the end.
  if (recording_ && posing_) SamplePose();
  stage_ = Stage::BeforeInput;
  if (recording_ && readScaleAfter_) {
    run_.timeScale = Engine::Time::timeScale();
    readScaleAfter_ = false;
  }
  SnapshotRandom();
  // `OnEnd` only marks the run; encoding and keeping it wait until here, outside the game's event.
  if (!finished_) return;
  finished_ = false;
  // When `takeRun` claims the run, it is kept as the last run only and cannot become a level's
  // best.
  const bool taken = takeRun && takeRun(run_);
  if (const Engine::Status kept = taken ? shelf_->KeepLast(run_) : shelf_->Keep(run_); !kept) {
    Engine::Log::Warning("replay not kept: " + kept.error);
  } else {
    ++kept_;
  }
}

// Resets all that belongs to a run, so a new warm-up drops a recording still under way.
void RunRecorder::OnWarmup() {
  const CoreController* core = core_.Get();
  Engine::Loop* loop = Engine::Loop::Current();
  if (!core || !loop) return;
  recording_ = true;
  finished_ = false;
  warmupStage_ = stage_;
  warmupFrame_ = Engine::Time::frameCount();
  run_.build = build_;
  run_.level = core->CurrentLevelIdx();
  run_.seed = core->CurrentSeed();
  run_.leftOut.clear();
  if (const auto& previous = core->PreviousSectionsToRemove())
    for (const auto& t : *previous)
      if (t) run_.leftOut.push_back(t->name());
  // The stage tells a replay where in its own frame to warm up: after the input, after the steps,
  // or before the frame's input was taken.
  run_.start = stage_ == Stage::AfterInput   ? Replay::Start::WithTheApp
               : stage_ == Stage::AfterSteps ? Replay::Start::AfterTheSteps
                                             : Replay::Start::BeforeTheSteps;
  run_.startedAtOnce = false;
  run_.commandedStart = Replay::kNoFrame;
  run_.stepRemainder = loop->stepRemainder();
  run_.timeScale = Engine::Time::timeScale();
  // A warm-up from a button or an update may set the time scale after it in the same call.
  readScaleAfter_ = stage_ != Stage::AfterInput;
  run_.screen = Engine::Screen::size();
  run_.random = random_;
  run_.recordedAt = static_cast<uint64_t>(std::time(nullptr));
  run_.frameCount = 0;
  // Clearing keeps the reserved capacity, so the next run records without allocating.
  run_.frames.clear();
  run_.poseCount = 0;
  run_.poses.clear();
  posing_ = false;
  run_.seconds = 0;
  lastSeconds_ = 0;
  // Warmed up while components start: this frame's steps are the run's first.
  if (stage_ == Stage::AfterInput) Append();
}

void RunRecorder::OnStarted() {
  if (!recording_) return;
  posing_ = firstPose_ = true;
  poseTick_ = false;
  poseTime_ = backSpin_ = frontSpin_ = 0;
  run_.poseCount = 0;
  run_.poses.clear();
  // The same loop frame and the same stage mean that play began along with the warm-up, with at
  // most that frame recorded.
  if (run_.frameCount <= 1 && Engine::Time::frameCount() == warmupFrame_ &&
      stage_ == warmupStage_) {
    run_.startedAtOnce = true;
  } else if (stage_ == Stage::AfterSteps && run_.frameCount > 0) {
    // Not from input, which a replay feeds again: a system's command (the bot's start).
    run_.commandedStart = run_.frameCount - 1;
  }
}

// The summary is taken inside the event, before the scene moves on, so that its hash can be
// compared with a replay's at the same moment.
void RunRecorder::OnEnd(Replay::Outcome outcome) {
  const CoreController* core = core_.Get();
  Engine::Loop* loop = Engine::Loop::Current();
  if (!recording_ || !core || !loop) return;
  const Engine::RunSummary end = RunEnd(loop->scene(), *core, run_.frameCount, outcome);
  run_.outcome = outcome;
  run_.hash = end.hash.value();
  run_.score = core->scoreController ? core->scoreController->Score() : 0;
  run_.coins = core->currenciesController.CurrenciesWon();
  recording_ = false;
  finished_ = true;
}

void RunRecorder::Append() {
  if (appended_) return;
  appended_ = true;
  if (!frameFits_) return Stop("a frame held more touches or keys than a frame keeps");
  ReplayWriter out(run_.frames, /*bounded=*/true);
  // `lastSeconds_` is 0 for the first frame, as in `ReplayFeed::Next`. Three equal frames without
  // input take 5, 1 and 1 bytes: only the first stores its length.
  frame_.Write(out, lastSeconds_);
  if (out.failed()) return Stop("the run outgrew the recording's buffer");
  ++run_.frameCount;
  run_.seconds += frame_.seconds;
  lastSeconds_ = frame_.seconds;
}

void RunRecorder::SamplePose() {
  const CoreController* core = core_.Get();
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  if (!player) return;
  // Times count from the frame play began in: its pose is the ghost's first.
  const float dt = firstPose_ ? 0.0f : Engine::Time::deltaTime();
  // Cleared only once there is a player, so time and spin start at 0 with the first pose that can
  // be taken.
  firstPose_ = false;
  poseTime_ += dt;
  if (const BikeController* bike = player->bikeController.Get()) {
    if (bike->backWheel) backSpin_ += bike->backWheel->WheelSpeed() * dt;
    if (bike->frontWheel) frontSpin_ += bike->frontWheel->WheelSpeed() * dt;
  }
  // Every second frame is written, starting with the first. Time and spin are summed above on each
  // frame, so the skipped ones still count.
  poseTick_ = !poseTick_;
  if (!poseTick_) return;
  const Engine::Transform& t = player->transform();
  ReplayWriter out(run_.poses, /*bounded=*/true);
  GhostPose{poseTime_, t.position(), t.rotation(), backSpin_, frontSpin_}.Write(out);
  if (out.failed()) {
    // The ghost stops where its poses end; the run goes on being recorded.
    run_.poses.resize(run_.poseCount * GhostPose::kBytes);
    posing_ = false;
    return;
  }
  ++run_.poseCount;
}

// `finished_` stays false, so `EndFrame` hands nothing over, and recording resumes only with the
// next warm-up.
void RunRecorder::Stop(const char* why) {
  recording_ = false;
  Engine::Log::Warning(std::string("replay: ") + why + " after " + std::to_string(run_.frameCount) +
                       " frames; this run is not recorded");
}

}  // namespace Game
