/*
 * Plays each catalogue section in turn and collects its times from the run tally. AfterUpdate is
 * the driver: it waits for the first warm-up, then reacts to the won and game-over states by
 * recording, retrying or moving on. Play counts the attempt and forces the level, and Next resets
 * the count and ends the survey after the last section.
 */
#include "game/run/ParSurvey.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/flow/CoreDef.h"
#include "game/run/Autoplay.h"
#include "game/run/CoreController.h"
#include "game/run/RunTally.h"

namespace Game {

bool ParSurvey::Find() {
  // Once all three are found, the scene is not searched again.
  if (core_ && tally_ && bot_) return true;
  Engine::Loop* loop = Engine::Loop::Current();
  if (!loop) return false;
  if (CoreController* c = loop->scene().FindFirst<CoreController>()) core_ = *c;
  if (RunTally* t = loop->scene().FindFirst<RunTally>()) tally_ = *t;
  bot_ = loop->FindSystem<Autoplay>();
  return core_ && core_->def && tally_ && bot_;
}

void ParSurvey::AfterUpdate() {
  if (done_ || !Find()) return;
  CoreController& core = *core_;
  if (!begun_) {
    // The application's own first warm-up comes first; the survey's levels replace it.
    if (core.GameStateMachine.CurrentState() != &core.GS_WARMUP) return;
    begun_ = true;
    bot_->keepPlaying = false;
    // With an empty catalogue there is nothing to index, so the survey is done at once.
    done_ = core.def->sections.empty();
    if (!done_) Play();
    return;
  }
  const auto* state = core.GameStateMachine.CurrentState();
  if (state == &core.GS_WON) {
    Won();
    Next();
  } else if (state == &core.GS_GAME_OVER) {
    // Play has already counted the run that just ended, so the fifth fall is the one that gives
    // up.
    if (attempt_ < kAttempts) {
      Play();
    } else {
      Engine::Log::Warning("ParSurvey: the bot never won " + core.def->sections[index_]->name());
      unwon_.push_back(core.def->sections[index_]->name());
      Next();
    }
  }
}

void ParSurvey::Play() {
  CoreController& core = *core_;
  ++attempt_;
  // The forced list is used for one generation only, so it is set again before each attempt.
  core.debugForcedLevel = {core.def->sections[index_]};
  core.Warmup(core.CurrentLevelIdx());
}

void ParSurvey::Won() {
  const RunTally& tally = *tally_;
  // The run-up, the section and the finish: a level that did not pass all three is no timing.
  if (tally.SectionsEntered() != 3) {
    unwon_.push_back(core_->def->sections[index_]->name());
    return;
  }
  sections_.push_back({core_->def->sections[index_]->name(), tally.SectionSeconds(1)});
  startSeconds_ += tally.SectionSeconds(0);
  finishSeconds_ += tally.SectionSeconds(2);
  ++won_;
}

void ParSurvey::Next() {
  attempt_ = 0;
  if (++index_ < core_->def->sections.size()) {
    Play();
    return;
  }
  done_ = true;
  if (quitWhenDone)
    if (Engine::Loop* loop = Engine::Loop::Current()) loop->Quit();
}

std::vector<ParSurvey::Timing> ParSurvey::Timings() const {
  std::vector<Timing> all = sections_;
  // Guards the division as well: three wins with run-ups totalling 29.4 seconds give a mean of
  // 9.8.
  if (won_ > 0 && core_) {
    const CoreDef& def = *core_->def;
    if (def.initialSection) all.push_back({def.initialSection->name(), startSeconds_ / won_});
    if (def.finalSection) all.push_back({def.finalSection->name(), finishSeconds_ / won_});
  }
  return all;
}

std::string ParSurvey::ToJsonLine() const {
  nlohmann::ordered_json pars = nlohmann::ordered_json::object();
  // The ordered object keeps insertion order, so the run-up and the finish come after the
  // catalogue sections.
  for (const Timing& t : Timings()) pars[t.section] = t.seconds;
  nlohmann::ordered_json line{{"pars", pars}, {"unwon", unwon_}};
  return line.dump();
}

}  // namespace Game
