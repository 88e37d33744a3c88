/*
 * Steers a replay through the loop: it restores the recorded starting state, warms the level up at
 * the same point of the frame as the recording, gives a commanded start, and takes the summary
 * when the run ends. Which of BeginFrame and AfterUpdate does the warm-up depends on the recorded
 * start. The feed, shared with the driver's maker, supplies the frame counts both go by.
 */
#include "game/replay/ReplayDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/replay/RunEnd.h"
#include "game/rider/ScoreController.h"
#include "game/run/CoreController.h"

namespace Game {

ReplayDriver::ReplayDriver(std::shared_ptr<ReplayFeed> feed) : feed_(std::move(feed)) {}

ReplayDriver::~ReplayDriver() { Unhook(); }

int ReplayDriver::PreludeFrames(const Replay& replay) {
  // The application's first warm-up is the run's own only when the run was warmed up by it.
  return replay.start == Replay::Start::WithTheApp ? 0 : 1;
}

void ReplayDriver::Hook() {
  if (core_) return;
  Engine::Loop* loop = Engine::Loop::Current();
  CoreController* core = loop ? loop->scene().FindFirst<CoreController>() : nullptr;
  if (!core) return;
  core_ = *core;
  listeners_ = {core->onGameWon.AddListener([this] { OnEnd(Replay::Outcome::Won); }),
                core->onGameOver.AddListener([this] { OnEnd(Replay::Outcome::Lost); })};
}

void ReplayDriver::Unhook() {
  CoreController* core = core_.Get();
  if (!core || listeners_.size() != 2) return;
  core->onGameWon.RemoveListener(listeners_[0]);
  core->onGameOver.RemoveListener(listeners_[1]);
}

void ReplayDriver::Restore() {
  const Replay& r = feed_->replay();
  if (!r.random.empty() && !Engine::Random::LoadState(r.random))
    Engine::Log::Warning("replay: the random state does not load; the run may part");
}

void ReplayDriver::WarmUp(bool now) {
  const Replay& r = feed_->replay();
  CoreController* core = core_.Get();
  if (!core) return;
  // The random state goes in before the warm-up, so whatever that draws comes from the recorded
  // state.
  Restore();
  Engine::Loop::Current()->SetStepRemainder(r.stepRemainder);
  // When the application does the warm-up itself, only the random state and step remainder are set
  // here.
  if (!now) return;
  core->WarmupAs(r.level, r.seed, r.leftOut);
  if (r.startedAtOnce) core->Go();
  Engine::Time::SetTimeScale(r.timeScale);
}

void ReplayDriver::BeginFrame() {
  Hook();
  const Replay& r = feed_->replay();
  if (feed_->loopFrame() == 1 && r.start == Replay::Start::WithTheApp) {
    // The application's Start warms it up (ForcedWarmup), later in this frame.
    WarmUp(false);
    Engine::Time::SetTimeScale(r.timeScale);
  }
  if (feed_->loopFrame() == 2 && r.start == Replay::Start::BeforeTheSteps) WarmUp(true);
}

void ReplayDriver::AfterUpdate() {
  const Replay& r = feed_->replay();
  if (feed_->loopFrame() == 1 && r.start == Replay::Start::AfterTheSteps) WarmUp(true);
  // A start that input gave comes again from the input; a commanded one is given here, where
  // the recording's came, unless play has begun already.
  CoreController* core = core_.Get();
  // The feed gives a count and commandedStart is an index from 0: a start in frame 5 is given when
  // the count is 6.
  if (core && feed_->current() && feed_->recordedFrames() - 1 == r.commandedStart &&
      core->GameStateMachine.CurrentState() == &core->GS_WARMUP)
    core->Go();
}

Engine::RunSummary ReplayDriver::EndOrNow() {
  if (end_) return *end_;
  Engine::Loop* loop = Engine::Loop::Current();
  const CoreController* core = core_.Get();
  if (!loop || !core) return {};
  // This summary is not stored, so a real ending can still be taken later.
  return RunEnd(loop->scene(), *core, feed_->recordedFrames(), Replay::Outcome::Unfinished);
}

void ReplayDriver::OnEnd(Replay::Outcome outcome) {
  Engine::Loop* loop = Engine::Loop::Current();
  const CoreController* core = core_.Get();
  // The first ending is kept, and one that comes before any recorded frame is ignored.
  if (end_ || !loop || !core || feed_->recordedFrames() == 0) return;
  end_ = RunEnd(loop->scene(), *core, feed_->recordedFrames(), outcome);
  endScore_ = core->scoreController ? core->scoreController->Score() : 0;
}

}  // namespace Game
