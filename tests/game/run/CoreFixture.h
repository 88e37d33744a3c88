/*
 * Sets up a small run that a test drives by hand. The constructor fills a level definition, the
 * test may change it through def(), and Start() builds the objects from it and attaches them to
 * the scene. The controller, score and dynamic pointers are null until then, so State() must not
 * be called earlier. The controller's events append their names to one list, which Events() joins
 * for comparison.
 */
#pragma once
// A small game built in code: sections and a rider template (player, death and win handlers, no
// physics), a core controller with its score counter under a provider, and an event recorder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/flow/CoreDefProvider.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/ScoreController.h"
#include "game/rider/WinHandler.h"
#include "game/run/CoreController.h"
#include "game/run/FirstSeed.h"
#include "tests/game/levelgen/SectionFixture.h"

namespace Game::Test {

class CoreFixture {
 public:
  explicit CoreFixture(int32_t firstSeed = 7) {
    loop.AddSystem(std::make_unique<FirstSeed>(firstSeed));
    for (int i = 0; i < 8; ++i)
      sections.def.sections.push_back(sections.Make("S" + std::to_string(i), 1));
    sections.SetBand(3, {{1, 1}});
    sections.def.player.prefab = *riderTemplate;
    // One whole turn pays 10 and two pay 30; the coin total of 10 + 40 in ScoreRulesTest rests on
    // the first step.
    sections.def.rotationSteps = {{360, 10}, {720, 30}};
  }

  CoreDef& def() { return sections.def; }

  /// Builds the scene (after the test has tuned `def()`); the controller wakes.
  CoreController& Start() {
    // Kept detached until the references and listeners below are in place; attached first, the
    // controller would wake before its def was set.
    auto root = Engine::SceneObject::CreateDetached("game");
    root->AddComponent<CoreDefProvider>().coreDef = def();
    Engine::SceneObject& core =
        Engine::SceneObject::Create("core", Engine::Ref<Engine::SceneObject>(*root));
    score = &core.AddComponent<ScoreController>();
    controller = &core.AddComponent<CoreController>();
    dynamic = &Engine::SceneObject::Create("dynamic", Engine::Ref<Engine::SceneObject>(*root));
    controller->def = def();
    controller->dynamicCont = *dynamic;
    controller->scoreController = *score;
    for (auto [list, name] : {std::pair{&controller->onWarmup, "warmup"},
                              {&controller->onGameStarted, "started"},
                              {&controller->onGameWon, "won"},
                              {&controller->onGameOver, "over"},
                              {&controller->onRetry, "retry"}}) {
      // The listener outlives this loop, so it holds its own copy of the name. It also holds this,
      // so the fixture must not move after Start().
      const std::string n = name;
      list->AddListener([this, n] { events.push_back(n); });
    }
    Engine::SceneObject::Attach(std::move(root), {});
    return *controller;
  }

  std::string Events() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }
  std::string Names(const CoreController::SectionList& list) const {
    std::string out;
    // A null entry becomes "-", so the names after it keep their place: S0, null, S2 reads "S0 -
    // S2".
    for (const auto& s : list) out += (out.empty() ? "" : " ") + (s ? s->name() : "-");
    return out;
  }
  const GameStateType* State() const { return controller->GameStateMachine.CurrentState(); }

  // Declared first, so it exists before MakeRider() creates objects and is destroyed after the
  // other members.
  Engine::Loop loop;
  Engine::LogCapture log;
  SectionFixture sections;
  CoreController* controller = nullptr;
  ScoreController* score = nullptr;
  Engine::SceneObject* dynamic = nullptr;
  std::vector<std::string> events;

 private:
  static std::unique_ptr<Engine::Template> MakeRider() {
    auto root = Engine::SceneObject::CreateDetached("Rider");
    Player& player = root->AddComponent<Player>();
    player.winHandler = root->AddComponent<WinHandler>();
    Engine::SceneObject& fatal =
        Engine::SceneObject::Create("fatal", Engine::Ref<Engine::SceneObject>(*root));
    player.deathHandler = fatal.AddComponent<PlayerDeathHandler>();
    return std::make_unique<Engine::Template>(std::move(root));
  }

 public:
  std::unique_ptr<Engine::Template> riderTemplate = MakeRider();
};

}  // namespace Game::Test
