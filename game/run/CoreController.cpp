/*
 * Drives a run through a state machine: Awake binds the states' actions, and Warmup or WarmupAs
 * settles the seed, level index and left-out sections before BeginWarmup asks for the warm-up
 * state. Entering it empties the container, generates the section list from that seed, builds the
 * first section and the rider, then raises onWarmup. Go starts play, during which GameUpdate
 * compares the rider's z with the current section's exit and, in a chained level, keeps one
 * section laid ahead. The rider's own events lead to the won and game-over states, and Retry warms
 * up the same index again.
 */
#include "game/run/CoreController.h"

#include <algorithm>
#include <string>

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/levelgen/LevelGenerator.h"
#include "game/levelgen/Section.h"
#include "game/rider/CamController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/ScoreController.h"
#include "game/rider/WinHandler.h"
#include "game/run/FirstSeed.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Game {

using Toolkit::Pooling::PoolsManager;

CoreController::CoreController() {
  // Fixing the first generator makes the seeds drawn by Warmup repeatable too: each drawn seed
  // reseeds `random`, and the next one is drawn from there.
  if (Engine::Loop* loop = Engine::Loop::Current())
    if (const FirstSeed* first = loop->FindSystem<FirstSeed>())
      random = Toolkit::Random::SeededRandom(first->seed);
}

Section* CoreController::CurrentSection() const { return currentSection.Get(); }
Section* CoreController::SectionAhead() const { return sectionAhead.Get(); }
Player* CoreController::CurrentPlayer() const { return currentPlayer.Get(); }

void CoreController::Awake() {
  GS_WARMUP.startAction = [this] { EnterWarmup(); };
  GS_STARTED.startAction = [this] { EnterGame(); };
  GS_STARTED.updateAction = [this] { GameUpdate(); };
  // Only the started state is given a listener function here, so GetCurrentInputsListener finds
  // none in the other three.
  GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* { return CurrentPlayer(); };
  GS_WON.startAction = [this] { EnterWon(); };
  GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
  if (const Game::CoreDef* d = def.Get()) currenciesController.SetDef(d->currencies);
  // currentLevelIdx starts at 0, so a first Warmup(0) counts as the same level and keeps this seed
  // when replaySameLevelsAfterGameOver is set.
  currentSeed = random.Next();
  CheckSectionTemplates();
}

void CoreController::CheckSectionTemplates() const {
  const Game::CoreDef* d = CoreDef();
  if (!d) return;
  // An unset reference passes without an error; only a template that is set but lacks a Section is
  // reported.
  const auto check = [this, d](const Engine::Ref<Engine::Template>& t, const char* where) {
    if (t && !Section::DifficultyOf(t))
      Engine::Log::Error(std::string(d->name()) + ": " + where + " template " + t->name() +
                             " has no Section at its root",
                         this);
  };
  // Chaining places each section by the length of the one before. With a length of 0 the next
  // section would lie on top of this one, and its exit would be where it begins.
  if (d->chainSections) {
    const auto checkLength = [this, d](const Engine::Ref<Engine::Template>& t) {
      const Section* s = Section::Of(t);
      // Written as a negation so that a NaN length is reported as well. A template without a
      // Section is left to `check` below.
      if (s && !(s->length > 0))
        Engine::Log::Error(std::string(d->name()) +
                               ": chainSections needs every section's length "
                               "above 0, and template " +
                               t->name() + " has " + std::to_string(s->length),
                           this);
    };
    checkLength(d->initialSection);
    for (const auto& t : d->sections) checkLength(t);
    for (const LevelDef& band : d->levels)
      for (const auto& t : band.forcedSections) checkLength(t);
  }
  check(d->initialSection, "initialSection");
  check(d->finalSection, "finalSection");
  for (const auto& t : d->sections) check(t, "sections");
  for (const LevelDef& band : d->levels)
    for (const auto& t : band.forcedSections) check(t, "forcedSections");
}

void CoreController::Update() { GameStateMachine.Update(); }

void CoreController::Warmup(int64_t levelIdx) {
  const Game::CoreDef* provided = CoreDef();
  const Game::CoreDef* d = def.Get();
  if (!provided || !d) {
    Engine::Log::Error("Warmup refused: no CoreDef", this);
    return;
  }
  // Worked out on copies: a level that would have no section changes nothing.
  Toolkit::Random::SeededRandom next = random;
  int32_t seed = currentSeed;
  std::optional<SectionList> previous = previousSectionsToRemove;
  // The left-out list stays as it was for the same index, so with the replay flag the same seed
  // and the same list give the same level again.
  if (levelIdx == currentLevelIdx) {
    if (!d->replaySameLevelsAfterGameOver) seed = next.Next();
  } else {
    // For another index, the sections of the level just generated become the ones to leave out,
    // and they stay so while that index is retried.
    if (d->removePreviousSectionsForNextGame && !currentLevelPrefabs.empty()) {
      previous = currentLevelPrefabs;
    } else {
      previous.reset();
    }
    seed = next.Next();
  }
  // BeginWarmup seeds `random` with this same number, so GenerateLevel repeats the draw made here.
  // Drawing from `random` itself would change it even when the level is refused.
  Toolkit::Random::SeededRandom trial(seed);
  const SectionList probe = LevelGenerator::GenerateLevel(
      *provided, levelIdx, trial, debugForcedLevel, previous ? *previous : SectionList{});
  // A null first entry is refused too, because CreateCurrentSection would have nothing to build
  // from it.
  if (probe.empty() || !probe.front()) {
    Engine::Log::Error("Warmup refused: level " + std::to_string(levelIdx) + " with seed " +
                           std::to_string(seed) + " has no section",
                       this);
    return;
  }
  BeginWarmup(levelIdx, seed, std::move(previous));
}

void CoreController::WarmupAs(int64_t levelIdx, int32_t seed,
                              const std::vector<std::string>& leftOut) {
  std::optional<SectionList> previous;
  const Game::CoreDef* provided = CoreDef();
  if (provided && !leftOut.empty()) {
    // Gathers each template a level may be built from, since a recorded name can belong to the
    // initial, final or a forced section as well as to the catalogue.
    SectionList known = provided->sections;
    known.push_back(provided->initialSection);
    known.push_back(provided->finalSection);
    for (const LevelDef& band : provided->levels)
      known.insert(known.end(), band.forcedSections.begin(), band.forcedSections.end());
    previous.emplace();
    for (const std::string& name : leftOut) {
      // The first template with the name is taken, and a name that matches none is skipped without
      // an error.
      const auto found = std::find_if(known.begin(), known.end(),
                                      [&](const auto& t) { return t && t->name() == name; });
      if (found != known.end()) previous->push_back(*found);
    }
  }
  BeginWarmup(levelIdx, seed, std::move(previous));
}

void CoreController::BeginWarmup(int64_t levelIdx, int32_t seed,
                                 std::optional<SectionList> leftOut) {
  // These fields must be set before the state changes: the warm-up state's start action reads them
  // through GenerateLevel.
  currentSeed = seed;
  previousSectionsToRemove = std::move(leftOut);
  random = Toolkit::Random::SeededRandom(seed);
  currentLevelIdx = levelIdx;
  GameStateMachine.SetState(&GS_WARMUP);
}

void CoreController::EnterWarmup() {
  // The order matters: the list must exist before the first section, that section before the one
  // ahead, and the rider before the camera. onWarmup comes last so that its listeners find the new
  // level and rider in place.
  Cleanup();
  GenerateLevel();
  CreateCurrentSection();
  CreateSectionAhead();
  CreatePlayer();
  if (CamController* c = cam.Get(); c && CurrentPlayer()) c->Setup(*CurrentPlayer());
  onWarmup.Invoke();
}

void CoreController::Cleanup() {
  // Score and coins are reset before the container is checked, so they start from zero even when
  // there is no container.
  if (ScoreController* score = scoreController.Get()) score->SetScore(0);
  currenciesController.SetCurrenciesWon(0);
  currenciesController.SetCurrenciesMultiplied(false);
  Engine::SceneObject* cont = dynamicCont.Get();
  if (!cont) return;
  PoolsManager::ReleaseAllPooledChildren(*cont);
  // Releasing moves or removes children: walk a snapshot.
  releaseSnapshot.clear();
  for (std::size_t i = 0; i < cont->childCount(); ++i) releaseSnapshot.emplace_back(cont->child(i));
  for (const auto& child : releaseSnapshot) {
    Engine::SceneObject* c = child.Get();
    // Releasing an earlier child may have taken this one with it.
    if (!c) continue;
    PoolsManager::ReleaseObject(*c);
    // A destroyed object lives until the end of the frame (its hooks may be running now): it
    // leaves the container at once and takes no further part.
    if (child && c->parent() == cont) {
      c->SetActive(false);
      c->SetParent({}, false);
    }
  }
  releaseSnapshot.clear();
}

void CoreController::GenerateLevel() {
  const Game::CoreDef* provided = CoreDef();
  if (!provided) return;
  currentLevelPrefabs = LevelGenerator::GenerateLevel(
      *provided, currentLevelIdx, random, debugForcedLevel,
      previousSectionsToRemove ? *previousSectionsToRemove : SectionList{});
  // Cleared here and not in Warmup, whose trial has to leave the forced list in place for this
  // call.
  debugForcedLevel.clear();
  currentSectionIndex = 0;
}

void CoreController::CreateCurrentSection() {
  Section* s = CreateSection(static_cast<std::size_t>(currentSectionIndex), {0, 0, 0});
  // When no section could be made the reference is emptied, so the previous level's section is not
  // mistaken for the current one.
  currentSection = s ? Engine::Ref<Section>(*s) : Engine::Ref<Section>();
}

Section* CoreController::CreateSection(std::size_t index, const glm::vec3& position) {
  if (index >= currentLevelPrefabs.size()) return nullptr;
  const Engine::Template* t = currentLevelPrefabs[index].Get();
  if (!t || !t->root()) return nullptr;
  // Placed before it wakes: its track builds its colliders where it stands.
  const Engine::SceneObject* cont = dynamicCont.Get();
  // The container's rotation is combined with the template root's own; without a container the
  // identity quaternion leaves the root's rotation unchanged.
  const glm::quat turn = cont ? cont->transform().rotation() : glm::quat(1, 0, 0, 0);
  Engine::SceneObject& made = Engine::Instantiate(
      *t->root(), position, turn * t->root()->transform().localRotation(), dynamicCont);
  Section* s = made.GetComponent<Section>();
  if (!s) return nullptr;
  s->sourceTemplate = currentLevelPrefabs[index];
  if (const Game::CoreDef* d = def.Get()) s->Setup(*d);
  return s;
}

void CoreController::CreateSectionAhead() {
  // Emptied first, so after the last section of the list it stays empty and PastCurrentExit can no
  // longer be true.
  sectionAhead = {};
  const Game::CoreDef* d = def.Get();
  const Section* current = CurrentSection();
  if (!d || !d->chainSections || !current) return;
  // Sections follow one another along z: one at z 40 with length 30 puts the next at z 70, with
  // the same x and y.
  const glm::vec3 exit = current->transform().position() + glm::vec3(0, 0, current->length);
  if (Section* s = CreateSection(static_cast<std::size_t>(currentSectionIndex) + 1, exit))
    sectionAhead = *s;
}

void CoreController::GameUpdate() {
  // At most one section is passed per update; a rider who is further on is caught up with in the
  // following updates.
  if (PastCurrentExit()) AdvanceSection();
}

bool CoreController::PastCurrentExit() const {
  const Section* current = CurrentSection();
  const Player* p = CurrentPlayer();
  if (!sectionAhead || !current || !p) return false;
  // A body that tumbles over the exit after a fall must not complete the section.
  if (p->deathHandler && p->deathHandler->DeadOrDying()) return false;
  return p->transform().position().z >= current->transform().position().z + current->length;
}

void CoreController::AdvanceSection() {
  // Listeners of onSectionCompleted still see the finished section and its index, while those of
  // onSectionChanged see the new ones with the next section already laid. The section left behind
  // stays in the container until Cleanup.
  onSectionCompleted.Invoke();
  currentSection = sectionAhead;
  ++currentSectionIndex;
  CreateSectionAhead();
  onSectionChanged.Invoke();
}

void CoreController::CreatePlayer() {
  // Emptied first, so that both error returns below leave no current rider.
  currentPlayer = {};
  const Game::CoreDef* provided = CoreDef();
  const Engine::Template* prefab = provided ? provided->player.prefab.Get() : nullptr;
  if (!prefab) {
    Engine::Log::Error("CoreDef.player.prefab is not set: no rider", this);
    return;
  }
  Engine::SceneObject& made = Engine::Instantiate(*prefab, dynamicCont);
  made.transform().SetPosition({0, 0, 0});
  Player* p = made.GetComponent<Player>();
  if (!p) {
    Engine::Log::Error("The rider template " + prefab->name() + " has no Player at its root", this);
    return;
  }
  currentPlayer = *p;
  // Each warm-up instantiates a rider, so the handlers are subscribed again for each one.
  if (PlayerDeathHandler* death = p->deathHandler.Get())
    death->OnDie.Subscribe(*this, [this] { GameOver(); });
  if (WinHandler* win = p->winHandler.Get()) win->onWin.Subscribe(*this, [this] { Win(); });
  p->onLand.Subscribe(*this, [this](std::optional<RotationStep> step) { OnPlayerLand(step); });
}

void CoreController::OnPlayerLand(const std::optional<RotationStep>& step) {
  // A landing without a rotation step earns no coins.
  if (!step) return;
  Player* p = CurrentPlayer();
  currenciesController.WinCurrency(
      step->coins,
      p ? Engine::Ref<Engine::SceneObject>(p->sceneObject()) : Engine::Ref<Engine::SceneObject>());
}

void CoreController::Go() {
  // Raised before the state changes, so listeners run ahead of EnterGame and the rider's
  // SetStarted.
  onGameStarted.Invoke();
  GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EnterGame() {
  Engine::Log::Info("Enter Game", this);
  if (Player* p = CurrentPlayer()) p->SetStarted(true);
}

void CoreController::Win() { GameStateMachine.SetState(&GS_WON); }

void CoreController::EnterWon() {
  Engine::Log::Info("VICTORY", this);
  // The last section has none after it and so never goes through AdvanceSection; winning is what
  // completes it.
  if (const Game::CoreDef* d = def.Get(); d && d->chainSections) onSectionCompleted.Invoke();
  onGameWon.Invoke();
}

void CoreController::GameOver() { GameStateMachine.SetState(&GS_GAME_OVER); }

void CoreController::EnterGameOver() {
  Engine::Log::Info("GAME OVER", this);
  onGameOver.Invoke();
  // Restarting comes after onGameOver, so its listeners are told of the end before the next
  // warm-up replaces the level.
  if (const Game::CoreDef* d = def.Get(); d && d->autoRestartOnDeath) Retry();
}

void CoreController::Retry() {
  Warmup(currentLevelIdx);
  Go();
  onRetry.Invoke();
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
  const GameStateType* state = GameStateMachine.CurrentState();
  if (!state || !state->getInputsListenerFunc) return nullptr;
  return state->getInputsListenerFunc();
}

void CoreController::DeclareMethods(Engine::MethodList& m) {
  m.Add("Go", &CoreController::Go);
  m.Add("Retry", &CoreController::Retry);
  m.Add("Warmup", &CoreController::Warmup);
}

void CoreController::CheckAuthored(Engine::AuthoringCheck& check) const {
  // An unset rider template is not reported here; CreatePlayer logs that when a level warms up.
  const Engine::Template* rider = def ? def->player.prefab.Get() : nullptr;
  if (rider && !rider->root()->GetComponent<Player>())
    check.Fail("/def", "the rider template " + rider->name() + " has no Player at its root");
}

void CoreController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "def", def);
  Engine::Field(v, "dynamicCont", dynamicCont);
  Engine::Field(v, "cam", cam);
  Engine::Field(v, "scoreController", scoreController);
  Engine::Field(v, "onWarmup", onWarmup);
  Engine::Field(v, "onRetry", onRetry);
  Engine::Field(v, "onGameStarted", onGameStarted);
  Engine::Field(v, "onGameWon", onGameWon);
  Engine::Field(v, "onGameOver", onGameOver);
  Engine::Field(v, "onSectionCompleted", onSectionCompleted);
  Engine::Field(v, "onSectionChanged", onSectionChanged);
}

}  // namespace Game
