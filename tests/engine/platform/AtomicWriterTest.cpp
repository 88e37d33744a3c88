/*
 * Checks that queued file writes reach the disk with the last text given for each path, both in
 * the background and synchronously. The parameterised tests run once per mode and promise only
 * what both modes share: the files are right after Flush() or after the writer is destroyed. The
 * two plain tests cover what sets the modes apart, which is writing before the call returns and
 * merging a burst.
 */
#include "engine/platform/AtomicWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Airturn::Test::Slurp;
using Mode = AtomicWriter::Mode;

class AtomicWriterTest : public ::testing::TestWithParam<Mode> {
 protected:
  Airturn::Test::TempDir dir;
  LogCapture log;
};

TEST_P(AtomicWriterTest, AfterAFlushEachFileHoldsItsLastTextAndAFailureIsLogged) {
  AtomicWriter writer(GetParam());
  const fs::path a = dir.path() / "a.json", b = dir.path() / "b.json";
  writer.Write(a.string(), "a1");
  writer.Write(b.string(), "b1");
  writer.Write(a.string(), "a2");
  // The parent directory does not exist, so the write fails at its temporary file, whose name the
  // error must give. It is queued last, behind writes that must still succeed.
  writer.Write((dir.path() / "missing" / "c.json").string(), "c1");
  writer.Flush();
  EXPECT_EQ(Slurp(a), "a2");
  EXPECT_EQ(Slurp(b), "b1");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.CountContaining("c.json.tmp"), 1u);
  EXPECT_FALSE(fs::exists(dir.path() / "a.json.tmp"));
  writer.Write(b.string(), "b2");  // a failure stops nothing
  writer.Flush();
  EXPECT_EQ(Slurp(b), "b2");
}

TEST_P(AtomicWriterTest, TheEndOfTheWriterWritesWhatIsQueued) {
  const fs::path a = dir.path() / "a.json";
  {
    // The inner scope destroys the writer before the file is read; there is no Flush(), so the
    // destructor has to finish the work.
    AtomicWriter writer(GetParam());
    writer.Write(a.string(), "last");
  }
  EXPECT_EQ(Slurp(a), "last");
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicWriterTest,
                         ::testing::Values(Mode::Background, Mode::Synchronous),
                         [](const auto& mode) {
                           return mode.param == Mode::Background ? "Background" : "Synchronous";
                         });

TEST(AtomicWriter, SynchronousWritesBeforeReturning) {
  Airturn::Test::TempDir dir;
  AtomicWriter writer(Mode::Synchronous);
  writer.Write((dir.path() / "a.json").string(), "now");
  EXPECT_EQ(Slurp(dir.path() / "a.json"), "now");
}

// Each write syncs twice; texts handed over faster than that overtake those still queued, so a
// burst makes far fewer writes than texts, and the last text is the one that stays.
TEST(AtomicWriter, ABurstOfTextsForOneFileIsCoalescedInTheBackground) {
  Airturn::Test::TempDir dir;
  constexpr int kTexts = 1000;
  AtomicWriter writer(Mode::Background);
  const std::string path = (dir.path() / "a.json").string();
  // The texts are the numbers 0 to 999, so the file must end up holding "999" however many were
  // skipped on the way.
  for (int i = 0; i < kTexts; ++i) writer.Write(path, std::to_string(i));
  writer.Flush();
  EXPECT_EQ(Slurp(path), std::to_string(kTexts - 1));
  EXPECT_LT(writer.writes(), static_cast<uint64_t>(kTexts));
  EXPECT_GE(writer.writes(), 1u);
}

}  // namespace
}  // namespace Engine
