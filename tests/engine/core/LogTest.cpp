// The log: exact lines by level in a capture, context objects, the file sink.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

TEST(LogCapture, CountsAnExactLineAtItsLevel) {
  Loop loop;
  SceneObject& pool = SceneObject::Create("CoinPool");
  LogCapture log;
  // The second entry differs from the first in level and context, the third in text and context.
  // Counting by level and text therefore finds one, by level alone two, and by fragment, which
  // ignores the level, three.
  Log::Warning("Releasing a non used object", &pool);
  Log::Info("Releasing a non used object");
  Log::Warning("Releasing a non used object twice");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing a non used object"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "Releasing a non used object"), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing a non used"), 0u);  // exact text only
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(log.CountContaining("non used"), 3u);

  const LogEntry& first = log.entries().front();
  EXPECT_EQ(first.context, "CoinPool");
  EXPECT_EQ(first.contextId, pool.Id());
  // A context adds its name and id in parentheses after the text. The entry logged without one
  // ends at the text.
  EXPECT_EQ(Log::Format(first),
            "[warning] Releasing a non used object (CoinPool #" + std::to_string(pool.Id()) + ")");
  EXPECT_EQ(Log::Format(log.entries()[1]), "[info] Releasing a non used object");
  log.Clear();
  EXPECT_TRUE(log.entries().empty());
}

TEST(LogCapture, SeesOnlyWhatIsLoggedWhileItLives) {
  Log::Error("before");
  LogCapture outer;
  {
    // Both captures are live inside the block, and the inner one does not keep lines from the
    // outer. When it goes out of scope the outer one goes on recording, so "after" still reaches
    // it.
    LogCapture inner;
    Log::Error("during");
    EXPECT_EQ(inner.Count(LogLevel::Error), 1u);
  }
  Log::Error("after");
  EXPECT_EQ(outer.Count(LogLevel::Error, "during"), 1u);
  EXPECT_EQ(outer.Count(LogLevel::Error, "after"), 1u);
  EXPECT_EQ(outer.Count(LogLevel::Error, "before"), 0u);
}

TEST(FileLogSink, AppendsFormattedLines) {
  Airturn::Test::TempDir dir;
  const std::string path = (dir.path() / "player.log").string();
  // The log takes ownership of the sink, so the raw pointer it returns is kept as the key for
  // removing it later.
  LogSink* sink = Log::AddSink(std::make_unique<FileLogSink>(path));
  ASSERT_TRUE(static_cast<FileLogSink*>(sink)->ok());
  Log::Info("first");
  Log::Error("second");
  Log::RemoveSink(sink);
  Log::Info("not written");
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "[info] first\n[error] second\n");
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(LogLevelTest, LinesBelowTheLevelAreDropped) {
  LogCapture log;
  Log::SetLevel(LogLevel::Warning);
  EXPECT_FALSE(Log::IsEnabled(LogLevel::Info));
  EXPECT_TRUE(Log::IsEnabled(LogLevel::Error));
  Log::Info("dropped");
  Log::Warning("kept");
  Log::Error("kept too");
  // The level is state shared by the whole log, and no Loop lives in this test to reset it at its
  // end, so the test puts Info back itself. Three of the four lines reach the capture.
  Log::SetLevel(LogLevel::Info);
  Log::Info("kept again");
  EXPECT_EQ(log.Count(LogLevel::Info, "dropped"), 0u);
  EXPECT_EQ(log.entries().size(), 3u);
}

TEST(LogLevelTest, TheEndOfARunBringsBackTheDefault) {
  {
    Loop loop;
    Log::SetLevel(LogLevel::Error);
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Warning));
  }
  EXPECT_TRUE(Log::IsEnabled(LogLevel::Info));
}

}  // namespace
}  // namespace Engine
