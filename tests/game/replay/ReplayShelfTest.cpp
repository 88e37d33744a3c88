// The replays folder keeps the last run, each level's best won run, and no more than its bound.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayShelf.h"
#include "tests/support/TestSupport.h"

namespace {

using Game::Replay;
using Game::ReplayShelf;

Replay Ended(int64_t level, Replay::Outcome outcome, double seconds, int64_t score) {
  Replay r;
  r.level = level;
  r.outcome = outcome;
  r.seconds = seconds;  // no frames: the shelf does not decode what it writes
  r.score = score;
  return r;
}

// The files on disk, once the writer has written what it was given.
std::set<std::string> Files(const std::filesystem::path& dir) {
  Engine::Storage::Writer().Flush();
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

TEST(ReplayShelf, KeepsTheLastRunAndEachLevelsBestWonRun) {
  Airturn::Test::TempDir dir;
  const auto folder = dir.path() / "replays";
  ReplayShelf shelf(folder);
  ASSERT_TRUE(shelf.Keep(Ended(0, Replay::Outcome::Lost, 0, 0)));
  EXPECT_EQ(Files(folder), (std::set<std::string>{"last.atr"}));
  EXPECT_FALSE(shelf.Best(0));

  ASSERT_TRUE(shelf.Keep(Ended(0, Replay::Outcome::Won, 0, 100)));
  ASSERT_TRUE(shelf.Keep(Ended(0, Replay::Outcome::Won, 0, 90)));  // as fast, fewer points
  ASSERT_TRUE(shelf.Keep(Ended(1, Replay::Outcome::Won, 0, 50)));
  EXPECT_EQ(Files(folder), (std::set<std::string>{"last.atr", "level-0.atr", "level-1.atr"}));
  // A new shelf reads the best runs back from the files.
  Engine::Storage::Writer().Flush();
  ReplayShelf again(folder);
  ASSERT_TRUE(again.Best(0));
  EXPECT_EQ(again.Best(0)->score, 100);
  const auto last = Replay::Load((folder / "last.atr").string());
  ASSERT_TRUE(last) << last.error;
  EXPECT_EQ(last.value.level, 1);
}

TEST(ReplayShelf, ABestRunIsTheShortestWinThenTheHigherScore) {
  const Replay won = Ended(0, Replay::Outcome::Won, 20, 100);
  EXPECT_TRUE(ReplayShelf::Beats(Ended(0, Replay::Outcome::Won, 19.5, 0), won));
  EXPECT_FALSE(ReplayShelf::Beats(Ended(0, Replay::Outcome::Won, 20.5, 900), won));
  EXPECT_TRUE(ReplayShelf::Beats(Ended(0, Replay::Outcome::Won, 20, 101), won));
  EXPECT_FALSE(ReplayShelf::Beats(Ended(0, Replay::Outcome::Won, 20, 100), won));
  EXPECT_FALSE(ReplayShelf::Beats(Ended(0, Replay::Outcome::Lost, 1, 900), won));
  EXPECT_TRUE(ReplayShelf::Beats(won, Ended(0, Replay::Outcome::Lost, 1, 900)));
}

TEST(ReplayShelf, NoMoreThanItsBoundAreKeptTheOldestGoFirst) {
  Airturn::Test::TempDir dir;
  const auto folder = dir.path() / "replays";
  ReplayShelf shelf(folder);
  const int levels = ReplayShelf::kMaxFiles + 5;
  for (int level = 0; level < levels; ++level) {
    ASSERT_TRUE(shelf.Keep(Ended(level, Replay::Outcome::Won, 10, 1)));
    Engine::Storage::Writer().Flush();
    // File times a second apart, older than the next one written, whatever the file system keeps.
    std::filesystem::last_write_time(
        shelf.BestPath(level),
        std::filesystem::file_time_type::clock::now() - std::chrono::seconds(levels - level));
  }
  const std::set<std::string> kept = Files(folder);
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(ReplayShelf::kMaxFiles));
  EXPECT_TRUE(kept.count("last.atr"));
  EXPECT_FALSE(kept.count("level-0.atr"));
  EXPECT_FALSE(kept.count("level-5.atr"));
  EXPECT_TRUE(kept.count("level-6.atr"));
  EXPECT_TRUE(kept.count("level-" + std::to_string(levels - 1) + ".atr"));
}

}  // namespace
