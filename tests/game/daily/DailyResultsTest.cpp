// The day's results: the best run of the day kept with its replay, earlier days dropped, and a
// refused result set aside rather than deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "game/daily/DailyLevel.h"
#include "game/daily/DailyResults.h"
#include "tests/support/TestSupport.h"

namespace {

using Game::DailyResults;
using Game::Replay;

// Only score and seconds differ between these replays, so two built from the same numbers are
// expected to encode to the same bytes.
Replay DailyRunOf(int64_t score, double seconds) {
  Replay r;
  r.score = score;
  r.seconds = seconds;
  return r;
}

// Flushes the writer first, since saves may still be queued and the listing would miss them. The
// set makes the comparison independent of directory order.
std::set<std::string> DailyFiles(const std::filesystem::path& dir) {
  Engine::Storage::Writer().Flush();
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

TEST(DailyResults, TheHigherScoreWinsThenTheShorterRun) {
  struct Case {
    int64_t score;
    double seconds;
    // Against 300 in 40.0 s, a score of 299 loses even at 10 s, and an exact tie does not beat the
    // best.
    bool beats;
  } cases[] = {{301, 50.0, true}, {299, 10.0, false}, {300, 39.9, true}, {300, 40.0, false}};
  const Replay best = DailyRunOf(300, 40.0);
  for (const Case& c : cases)
    EXPECT_EQ(DailyResults::Beats(DailyRunOf(c.score, c.seconds), best), c.beats)
        << c.score << " in " << c.seconds;
}

TEST(DailyResults, KeepsTheDaysBestAndDropsEarlierDays) {
  Airturn::Test::TempDir dir;
  const auto folder = dir.path() / "daily";
  DailyResults results(folder);
  const int64_t day = *Game::DailyLevel::ParseDate("2026-12-30");
  // The caller passes the best run so far; nullopt means there is none, so the run is kept.
  EXPECT_TRUE(results.Keep(day, DailyRunOf(100, 30), std::nullopt));
  EXPECT_FALSE(results.Keep(day, DailyRunOf(90, 20), DailyRunOf(100, 30)));
  EXPECT_TRUE(results.Keep(day, DailyRunOf(120, 35), DailyRunOf(100, 30)));
  Engine::Storage::Writer().Flush();
  EXPECT_EQ(Airturn::Test::Slurp(results.PathOf(day)), DailyRunOf(120, 35).Encode());
  ASSERT_TRUE(results.SetAside(day, "a test")) << "the day's result is set aside";
  // The earlier 120 was set aside and no best is passed, so a run of only 50 is accepted.
  EXPECT_TRUE(results.Keep(day, DailyRunOf(50, 30), std::nullopt));
  // Keeping a run for the next day removes 2026-12-30.atr but leaves that day's refused file.
  EXPECT_TRUE(results.Keep(day + 1, DailyRunOf(10, 30), std::nullopt));
  EXPECT_EQ(DailyFiles(folder),
            (std::set<std::string>{"2026-12-30.refused.atr", "2026-12-31.atr"}));
}

TEST(DailyResults, ResultsSetAsideNeverReplaceOneAnother) {
  Airturn::Test::TempDir dir;
  DailyResults results(dir.path() / "daily");
  const int64_t day = *Game::DailyLevel::ParseDate("2026-12-31");
  for (int64_t score : {1, 2, 3}) {
    ASSERT_TRUE(results.Keep(day, DailyRunOf(score, 30), std::nullopt));
    // The queued save is flushed so that the file is on disk before it is moved aside.
    Engine::Storage::Writer().Flush();
    ASSERT_TRUE(results.SetAside(day, "a test"));
  }
  EXPECT_FALSE(results.Has(day));
  EXPECT_EQ(DailyFiles(dir.path() / "daily"),
            (std::set<std::string>{"2026-12-31.refused.atr", "2026-12-31.refused-2.atr",
                                   "2026-12-31.refused-3.atr"}));
  // The highest number holds the latest run, so earlier refused files keep their names.
  EXPECT_EQ(Airturn::Test::Slurp(dir.path() / "daily/2026-12-31.refused-3.atr"),
            DailyRunOf(3, 30).Encode());
  EXPECT_FALSE(results.SetAside(day, "nothing is there"));
}

}  // namespace
