#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/data/SavedDataController.h"
#include "game/data/SavedDataTU.h"
#include "game/flow/MetaDef.h"
#include "game/levelgen/ISectionTester.h"

namespace Game {

class CoreController;
class RunTally;

/// The application shell around the core controller: the one place where a run's outcome
/// reaches the player's record. It starts the stored level on the first frame, advances it on a
/// win, keeps the best score, credits coins as they are won, sells the level skip after
/// repeated retries and wipes progress on request. Every change is saved at once. It is also
/// the scene's section tester: a section asked to test itself restarts into a level of its own.
class AppController final : public Engine::Behaviour, public ISectionTester {
  AIRTURN_OBJECT(AppController, Engine::Behaviour)

 public:
  Engine::Ref<CoreController> coreGame;
  Engine::Ref<Game::SavedDataController> savedDataController;
  Engine::Ref<MetaDef> metaDef;
  Engine::Ref<RunTally> runTally;  ///< what a run did, for its stars; may be absent (no stars)
  Engine::EventList<> onGameExited;
  Engine::EventList<> onCurrenciesChanged;
  Engine::EventList<> onLevelChanged;
  Engine::EventList<> onLevelCleared;
  Engine::EventList<> onBestScoreChanged;
  bool needRestart = false;  ///< the next frame restarts the level
  int32_t failCount = 0;     ///< retries since launch or the last skip; memory only
  /// The run in play is the level of the day: winning it leaves the stored level as it is.
  bool levelOfTheDay = false;

  int64_t GetPlayerLevel();
  int64_t GetBestScore();
  int64_t GetCurrencies();
  /// The stars of every level, each at its best.
  int64_t GetTotalStars();

  /// The last level cleared: the stars it earned this time, its time and its par (0: none).
  struct ClearedRun {
    int32_t stars = 0;
    double seconds = 0;
    float par = 0;
  };
  const ClearedRun& LastCleared() const { return lastCleared_; }
  SavedDataTU GetSkipCost() const;
  bool HasSkipCost();
  bool CanSkip();

  /// Leaves the run and warms up the stored level (`onGameExited` first).
  void Quit();
  void Restart();
  void Go();
  void PayCost(const SavedDataTU& cost);
  /// Buys the next level; when the price cannot be paid nothing is deducted, with a warning, and
  /// the level still advances (the screen offers a skip only when it can be paid).
  void Skip();
  void ResetData();
  void DebugNextLevel();
  void DebugRich();
  void DebugPoor();
  /// The core controller's next level is `section` alone; the next frame restarts into it.
  void TestSection(const Engine::Ref<Engine::Template>& section) override;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void OnGameStarted() {}
  void OnGameEnded();
  void OnGameOver();
  void OnRetry();
  void OnWinCurrency(int32_t count);
  void RegisterBestScore();
  void RegisterStars();
  void WinCurrencies(int64_t count);
  SavedDataInventory& Inventory();
  void Save();

  ClearedRun lastCleared_;
};

}  // namespace Game
