#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"

namespace Game {

class Autoplay;
class CoreController;
class RunTally;

/// Times the bot over every catalogue section as a chained level lays it: the run-up, the
/// section, the finish. It plays them one after another, each until the bot wins it (a fall is
/// tried again, up to `kAttempts` runs), and reads from the run's tally how long each of the three
/// took. The run-up's and the finish's times are the means over every won run. Needs the bot.
class ParSurvey final : public Engine::LoopSystem {
 public:
  static constexpr int32_t kAttempts = 5;

  struct Timing {
    std::string section;  ///< the template's name
    double seconds = 0;
  };

  /// When true the loop quits once every section is timed.
  bool quitWhenDone = false;

  bool Done() const { return done_; }
  /// Every section the bot won, the run-up and the finish included, in catalogue order.
  std::vector<Timing> Timings() const;
  /// The catalogue sections the bot never won.
  const std::vector<std::string>& Unwon() const { return unwon_; }
  /// The timings as one JSON line: {"pars":{"Start":9.8,...},"unwon":[...]}.
  std::string ToJsonLine() const;

  void AfterUpdate() override;

 private:
  bool Find();
  void Next();
  void Play();
  void Won();

  Engine::Ref<CoreController> core_;
  Engine::Ref<RunTally> tally_;
  Autoplay* bot_ = nullptr;
  std::size_t index_ = 0;
  int32_t attempt_ = 0;
  bool begun_ = false;
  bool done_ = false;
  std::vector<Timing> sections_;
  double startSeconds_ = 0, finishSeconds_ = 0;
  int32_t won_ = 0;
  std::vector<std::string> unwon_;
};

}  // namespace Game
