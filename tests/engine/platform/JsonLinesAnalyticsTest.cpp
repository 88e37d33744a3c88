// The desktop analytics back-end: whole JSON lines, never a broken one in the middle.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

using Airturn::Test::TempDir;

// getline strips the newline and also returns a last piece that has none, so a torn tail shows up
// as an extra entry. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventWithTheBuildTag) {
  TempDir dir;
  const auto path = dir.path() / JsonLinesAnalytics::kFileName;
  {
    // The inner scope destroys this service before a second one opens the same path below.
    JsonLinesAnalytics analytics(path);
    ASSERT_TRUE(analytics.ok());
    analytics.SetBuildTag("1.4");
    analytics.Progression(ProgressionStatus::Start, "game", std::nullopt);
    // The quotes and the line break in this name have to be escaped. Written raw, the line break
    // would split the event in two and the count of three lines below would fail.
    analytics.Progression(ProgressionStatus::Fail, "level_\"1\"\n", 705032704);
  }
  JsonLinesAnalytics(path).Progression(ProgressionStatus::Complete, "game", -1);  // appends

  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["status"], "start");
  EXPECT_EQ(first["progression"], "game");
  EXPECT_FALSE(first.contains("score"));
  EXPECT_EQ(first["build"], "1.4");
  // A count of seconds since 1970 has about ten digits and would fail this bound of thirteen, so a
  // change of unit is noticed.
  EXPECT_GT(first["time"].get<int64_t>(), 1'600'000'000'000);
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["progression"], "level_\"1\"\n");
  EXPECT_EQ(second["score"], 705032704);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["build"], "");  // a new service has no tag yet
}

TEST(JsonLinesAnalytics, ATornLastLineIsCutOffAtOpening) {
  TempDir dir;
  // The whole line ends in a newline and the torn one after it does not: that missing newline is
  // what sets them apart.
  const std::string whole = R"({"status":"start"})"
                            "\n";
  const auto path = dir.Write(JsonLinesAnalytics::kFileName, whole + R"({"status":"comp)");
  LogCapture log;
  // The temporary is destroyed at the end of this statement, before the file is read back. Opening
  // has to cut the torn tail first, or the new event would be glued to it.
  JsonLinesAnalytics(path).Progression(ProgressionStatus::Start, "game", std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  // The newline that getline removed is put back for the comparison.
  EXPECT_EQ(lines[0] + "\n", whole);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["progression"], "game");

  // Nothing but a torn line: the file starts over.
  const auto torn = dir.Write("torn.jsonl", R"({"status")");
  // Braces are needed here: with parentheses this would declare a variable named torn instead of
  // making a temporary.
  JsonLinesAnalytics{torn};
  EXPECT_EQ(std::filesystem::file_size(torn), 0u);
}

TEST(JsonLinesAnalytics, FailuresAreLoggedOnceAndNeverThrow) {
  {
    LogCapture log;
    // Writes to /dev/full fail for lack of space. The capture starts before the constructor, so
    // the single error expected after three events covers opening and writing together.
    JsonLinesAnalytics full("/dev/full");
    for (int i = 0; i < 3; ++i) full.Progression(ProgressionStatus::Start, "game", std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  TempDir dir;
  const auto target = dir.Write("elsewhere.txt", "keep\n");
  const auto link = dir.path() / JsonLinesAnalytics::kFileName;
  std::filesystem::create_symlink(target, link);
  LogCapture log;
  JsonLinesAnalytics planted(link);  // a planted link is not followed
  EXPECT_FALSE(planted.ok());
  planted.Progression(ProgressionStatus::Start, "game", std::nullopt);
  // The one error covers both the refused opening and the event sent afterwards: a service that is
  // not ok drops events without logging again.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(Lines(target), std::vector<std::string>{"keep"});
}

TEST(JsonLinesAnalytics, AFullFileMovesAsideBetweenWholeLines) {
  TempDir dir;
  const auto path = dir.path() / JsonLinesAnalytics::kFileName;
  const auto older =
      dir.path() / (std::string(JsonLinesAnalytics::kFileName) + JsonLinesAnalytics::kOlderSuffix);
  // Small enough to force moves: the two files hold at most 600 bytes together, so twenty events
  // would fit only at 30 bytes a line or less, and the oldest ones are given up.
  constexpr std::size_t kLimit = 300;
  {
    JsonLinesAnalytics analytics(path, kLimit);
    for (int i = 0; i < 20; ++i)
      analytics.Progression(ProgressionStatus::Start, "level_" + std::to_string(i), i);
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(path), kLimit);
  EXPECT_LE(std::filesystem::file_size(older), kLimit);
  // The newest lines survive, whole and in order, across the two files.
  std::vector<std::string> lines = Lines(older);
  // The older file is read first, so appending the current one keeps the lines in the order of
  // writing.
  for (const std::string& line : Lines(path)) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  // Scores run from 0 to 19, so the survivors have to be the tail of that run. With 7 lines left,
  // for example, the first must hold 13 and the last 19; a gap or a swap fails at the line where
  // it occurs.
  int expected = 20 - static_cast<int>(lines.size());
  for (const std::string& line : lines)
    EXPECT_EQ(nlohmann::json::parse(line)["score"], expected++) << line;
}

TEST(JsonLinesAnalytics, OnlyARegularFileIsOpened) {
  TempDir dir;
  const auto fifo = dir.path() / "fifo.jsonl";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder.jsonl");
  for (const auto& path : {fifo, dir.path() / "folder.jsonl"}) {
    // A new capture for each path, so that the error of the pipe is not counted for the folder.
    LogCapture log;
    JsonLinesAnalytics analytics(path);  // returns at once: a pipe without a reader never blocks
    EXPECT_FALSE(analytics.ok()) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
  }
}

}  // namespace
}  // namespace Engine
