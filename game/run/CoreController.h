#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/GameStateType.h"
#include "game/rider/CoreCurrenciesController.h"
#include "toolkit/fsm/FiniteStateMachine.h"
#include "toolkit/random/SeededRandom.h"

namespace Game {

class CamController;
class Player;
class ScoreController;
class Section;

/// Runs one level at a time from warm-up to its end: it owns the game's state machine (warm-up,
/// started, won, game over), the level's seed, generator and section list, and the section and
/// rider instances under `dynamicCont`; it ties the rider's landings, death and win to the run's
/// coins and to victory and game over, and names who takes the touches in each state.
class CoreController final : public CoreBehaviour {
  AIRTURN_OBJECT(CoreController, CoreBehaviour)

 public:
  using SectionList = std::vector<Engine::Ref<Engine::Template>>;

  CoreController();

  // --- Authored -------------------------------------------------------------------------------
  Engine::Ref<Game::CoreDef> def;
  Engine::Ref<Engine::SceneObject> dynamicCont;  ///< below the scene's CoreDefProvider
  Engine::Ref<CamController> cam;
  Engine::Ref<ScoreController> scoreController;
  Engine::EventList<> onWarmup;
  Engine::EventList<> onRetry;
  Engine::EventList<> onGameStarted;
  Engine::EventList<> onGameWon;
  Engine::EventList<> onGameOver;
  /// Raised only when the definitions chain sections: the rider passed a section's exit, or won.
  Engine::EventList<> onSectionCompleted;
  /// Raised only when the definitions chain sections, once `CurrentSectionIndex` has advanced.
  Engine::EventList<> onSectionChanged;

  // --- Run time -------------------------------------------------------------------------------
  CoreCurrenciesController currenciesController;
  Toolkit::FSM::FiniteStateMachine<GameStateType> GameStateMachine;
  GameStateType GS_WARMUP, GS_STARTED, GS_WON, GS_GAME_OVER;
  /// When set and not empty, the next generation uses it instead of a draw, then clears it.
  SectionList debugForcedLevel;

  Section* CurrentSection() const;
  /// The section laid after the current one in a chained level, or null.
  Section* SectionAhead() const;
  int32_t CurrentSectionIndex() const { return currentSectionIndex; }
  int64_t CurrentLevelIdx() const { return currentLevelIdx; }
  Player* CurrentPlayer() const;
  const SectionList& CurrentLevelPrefabs() const { return currentLevelPrefabs; }
  const std::optional<SectionList>& PreviousSectionsToRemove() const {
    return previousSectionsToRemove;
  }
  int32_t CurrentSeed() const { return currentSeed; }

  /// Prepares `levelIdx` and enters warm-up. Refused, with an error naming the level and the
  /// seed and nothing changed, when the definitions give the level no section.
  void Warmup(int64_t levelIdx);
  /// Warm-up of `levelIdx` generated from `seed`, leaving out the catalogue's sections named in
  /// `leftOut`: a recorded run's level, rebuilt exactly.
  void WarmupAs(int64_t levelIdx, int32_t seed, const std::vector<std::string>& leftOut);
  void Go();
  /// Warm-up of the same index, then `Go`, then `onRetry`.
  void Retry();
  void Win();
  void GameOver();
  /// The current state's listener, or null.
  IInputsListener* GetCurrentInputsListener() const;
  void GenerateLevel();
  void CreatePlayer();
  void OnPlayerLand(const std::optional<RotationStep>& step);

  void Awake() override;
  void Update() override;

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;
  /// The authored definition's rider template must carry a `Player` at its root.
  void CheckAuthored(Engine::AuthoringCheck& check) const override;

 private:
  void EnterWarmup();
  void BeginWarmup(int64_t levelIdx, int32_t seed, std::optional<SectionList> leftOut);
  void EnterGame();
  void EnterWon();
  void EnterGameOver();
  void GameUpdate();
  void Cleanup();
  void CreateCurrentSection();
  /// Instantiates the section at `index` of the list under `dynamicCont` at `position`; null
  /// past the end of the list or when the template's root has no `Section`.
  Section* CreateSection(std::size_t index, const glm::vec3& position);
  /// In a chained level: lays the next section at the current one's exit.
  void CreateSectionAhead();
  /// In a chained level: the rider passed the current section's exit.
  bool PastCurrentExit() const;
  void AdvanceSection();
  /// Logs an error for every catalogue template whose root has no `Section`.
  void CheckSectionTemplates() const;

  Engine::Ref<Section> currentSection;
  Engine::Ref<Section> sectionAhead;
  int32_t currentSectionIndex = 0;
  int64_t currentLevelIdx = 0;
  Engine::Ref<Player> currentPlayer;
  SectionList currentLevelPrefabs;
  std::optional<SectionList> previousSectionsToRemove;
  Toolkit::Random::SeededRandom random;  // seeded from the tick count on construction
  int32_t currentSeed = 0;
  std::vector<Engine::Ref<Engine::SceneObject>> releaseSnapshot;  // kept: no allocation per warm-up
};

}  // namespace Game
