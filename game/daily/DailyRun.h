#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "game/daily/DailyLevel.h"
#include "game/daily/DailyResults.h"
#include "game/data/DailyBest.h"
#include "game/replay/Replay.h"

namespace Game {

class AppController;
class CoreController;

/// The level of the day, played from the main menu. It knows the day from the clock it is given,
/// warms the day's level up, tells the application that winning it leaves the stored level
/// alone, and keeps the day's best run: its score and time in the record, and the run with its
/// replay as the day's result (`DailyResults`; the recorder hands it every finished run). On its
/// first frame the record's part is set from `checked`, the day's result as the check at load
/// left it: a day whose result was refused or is missing shows no best.
class DailyRun final : public Engine::LoopSystem {
 public:
  /// The UTC day now, in days since 1970.
  using Clock = std::function<int64_t()>;

  DailyRun(Clock today, std::optional<Replay> checked, DailyResults results);
  ~DailyRun() override;

  void BeginFrame() override;

  int64_t Today() const { return today_(); }
  /// Today's level; none before the scene's definitions are known.
  std::optional<DailyLevel> Level() const;
  /// Today's best as the record keeps it; none when there is none for today.
  std::optional<DailyBest> Best() const;
  /// Warms up today's level and starts it.
  void Play();
  /// Whether the run in play is a level of the day (also after a retry of it).
  bool InPlay() const { return inPlay_; }

 private:
  void Hook();
  void Unhook();
  void OnWarmup();
  // A finished run; true when it was the level of the day, which keeps it.
  bool Take(const Replay& run);
  void Record(int64_t day, const std::optional<Replay>& run);

  Clock today_;
  std::optional<Replay> best_;  // the result kept for `bestDay_`
  int64_t bestDay_ = 0;
  DailyResults results_;
  Engine::Ref<CoreController> core_;
  Engine::Ref<AppController> app_;
  std::vector<uint64_t> listeners_;
  std::optional<DailyLevel> playing_;  // the level of the day last played
  bool inPlay_ = false;
  bool synced_ = false;
};

}  // namespace Game
