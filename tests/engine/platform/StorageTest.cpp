/*
 * Exercises the file layer: where data lives, bounded reads, atomic writes, moves, removal and the
 * lock on the data directory. Tests work on real files in temporary directories and judge a call
 * by its Status, whose code holds the errno value, and by what is left on disk. Many first plant a
 * pipe, a link or a directory at the path, to show that the call neither blocks on it nor writes
 * through it. The override of the data directory and the run context outlive a single test, so the
 * tests that use them set the directory first and clear the context where a lock was tried.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/RunContext.h"
#include "engine/platform/Storage.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

using Airturn::Test::Slurp;

namespace fs = std::filesystem;
using Airturn::Test::TempDir;

// Sets (or, with nullopt, unsets) an environment variable for the scope of a test.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so it has to outlive this object; the string literals
  // used here do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied because getenv returns a pointer into the environment, which the
    // change below may overwrite.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that was unset is unset again and not left empty, since the two are different
  // states of the environment.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Storage, PlatformDirectoryFollowsXdgThenHome) {
  // Only an absolute XDG_DATA_HOME counts. Relative, empty and unset values fall back to
  // .local/share under HOME.
  const struct {
    std::optional<std::string> xdg;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/data/xdg/airturn"},
      {"relative/xdg", "/home/p/.local/share/airturn"},  // not absolute: ignored
      {"", "/home/p/.local/share/airturn"},
      {std::nullopt, "/home/p/.local/share/airturn"},
  };
  // Set for the whole test, so that the fallback does not depend on who runs it.
  ScopedEnv home("HOME", "/home/p");
  for (const auto& c : cases) {
    // Restored at the end of each round, before the next case sets its own value.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Storage::PlatformDataDirectory(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST(Storage, DataDirectoryIsTheOverrideCreatedOnDemand) {
  TempDir tmp;
  // Two levels that do not exist yet, so the parent has to be created as well.
  const fs::path dir = tmp.path() / "nested" / "data";
  Storage::SetDataDirectory(dir.string());
  EXPECT_EQ(Storage::DataDirectory(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));

  // An empty override hands the choice back to the platform directory, which XDG_DATA_HOME then
  // keeps inside the temporary one.
  Storage::SetDataDirectory("");
  ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() / "xdg").string());
  EXPECT_EQ(Storage::DataDirectory(), (tmp.path() / "xdg" / "airturn").string());
  EXPECT_TRUE(fs::is_directory(tmp.path() / "xdg" / "airturn"));
}

TEST(Storage, ReadTextReportsMissingAndReadsWholeFiles) {
  TempDir tmp;
  // Filled beforehand to show that a failed read empties the text and does not leave old content
  // for the caller to use.
  std::string text = "stale";
  Status r = Storage::ReadText((tmp.path() / "none").string(), 100, text);
  EXPECT_EQ(r.code, ENOENT);
  EXPECT_TRUE(text.empty());
  EXPECT_NE(r.error.find("none"), std::string::npos) << r.error;

  // The explicit length of 5 keeps the zero byte; without it the string would stop after the first
  // letter. The byte 0xFF is not valid UTF-8 and must come through unchanged too.
  const std::string content("a\0b\xff\n", 5);
  tmp.Write("f", content);
  ASSERT_TRUE(Storage::ReadText((tmp.path() / "f").string(), 100, text)) << r.error;
  EXPECT_EQ(text, content);
}

TEST(Storage, ReadTextRefusesFilesOverTheLimit) {
  TempDir tmp;
  const auto path = tmp.Write("f", std::string(1000, 'x')).string();
  std::string text;
  // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999. The refused read also clears
  // what this one left in the text.
  EXPECT_TRUE(Storage::ReadText(path, 1000, text));
  EXPECT_EQ(text.size(), 1000u);
  const Status r = Storage::ReadText(path, 999, text);
  EXPECT_EQ(r.code, EFBIG);
  EXPECT_TRUE(text.empty());
}

TEST(Storage, ReadTextTrustsWhatItReadsOverTheReportedSize) {
  // The kernel reports a size of 0 for this file: the content is read whole anyway, and the
  // limit still holds.
  const std::string status = "/proc/self/status";
  std::string text;
  ASSERT_TRUE(Storage::ReadText(status, 1 << 20, text));
  // Finding the word at position 0 means that the text starts with it.
  EXPECT_EQ(text.rfind("Name:", 0), 0u);
  // A check of the reported size alone would let this pass, since 0 is below 10. The bytes have to
  // be counted as they are read.
  EXPECT_EQ(Storage::ReadText(status, 10, text).code, EFBIG);
}

TEST(Storage, ReadTextRefusesWhatIsNotARegularFile) {
  TempDir tmp;
  // On Linux a directory can be opened for reading and fails only at the read, so the kind has to
  // be checked to give this message.
  fs::create_directory(tmp.path() / "dir");
  const auto fifo = (tmp.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string text;
  // A pipe with no writer would block a plain open: this must return at once.
  for (const auto& p : {(tmp.path() / "dir").string(), fifo}) {
    const Status r = Storage::ReadText(p, 100, text);
    EXPECT_FALSE(r) << p;
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
  }
}

TEST(Storage, AReadThatRefusesLinksTakesNoLinkAtThePath) {
  TempDir tmp;
  const auto target = tmp.Write("secret.txt", "elsewhere");
  const auto link = (tmp.path() / "link.json").string();
  fs::create_symlink(target, link);
  std::string text;
  // Links are followed unless the caller refuses them.
  EXPECT_TRUE(Storage::ReadText(link, 100, text));
  EXPECT_EQ(text, "elsewhere");
  const Status refused = Storage::ReadText(link, 100, text, Storage::Links::Refuse);
  // ELOOP is also what open gives for a link at the end of the path under O_NOFOLLOW.
  EXPECT_EQ(refused.code, ELOOP) << refused.error;
  EXPECT_EQ(text, "");
  // The refusal concerns a link at the path itself: the same content is readable under its real
  // name.
  EXPECT_TRUE(Storage::ReadText(target.string(), 100, text, Storage::Links::Refuse));
}

TEST(Storage, TheDataDirectoryLockIsTakenOnlyOnARegularFile) {
  TempDir tmp;
  Storage::SetDataDirectory(tmp.path().string());
  const auto lock = (tmp.path() / "instance.lock").string();
  // The pipe stands at the name the lock uses, so the lock call has to deal with it and cannot
  // make a file of its own.
  ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
  const Status onPipe = Storage::LockDataDirectory();  // returns at once, never waits on the pipe
  EXPECT_NE(onPipe.error.find("not a regular file"), std::string::npos) << onPipe.error;
  fs::remove(lock);
  // The target does not exist. An open that creates files and follows links would make it, which
  // the check below would show.
  fs::create_symlink(tmp.path() / "elsewhere", lock);
  EXPECT_EQ(Storage::LockDataDirectory().code, ELOOP);
  EXPECT_FALSE(fs::exists(tmp.path() / "elsewhere")) << "nothing made through the link";
  // The context is shared by the whole process, so it is cleared to leave nothing of this test to
  // the next.
  RunContext::Current().Clear();
}

TEST(Storage, WriteTextAtomicReplacesAndLeavesNoTemporaryFile) {
  TempDir tmp;
  const auto path = (tmp.path() / "record.json").string();
  // Longer than the second text on purpose: writing over it in place without truncating would
  // leave its tail behind.
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "first, longer text"));
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "second"));
  EXPECT_EQ(Slurp(path), "second");
  std::size_t entries = 0;
  // Counts what is in the directory. One entry means the record alone, with no temporary file
  // beside it.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(Storage, WriteTextAtomicFailsCleanlyInAMissingDirectory) {
  TempDir tmp;
  const auto path = (tmp.path() / "missing" / "record.json").string();
  // The message names the temporary file because that is the one that could not be created. A
  // write does not create the missing directory, unlike asking for the data directory.
  const Status r = Storage::WriteTextAtomic(path, "x");
  EXPECT_EQ(r.code, ENOENT);
  EXPECT_NE(r.error.find("record.json.tmp"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(tmp.path() / "missing"));
}

TEST(Storage, WriteTextAtomicOverAStaleTemporaryFile) {
  TempDir tmp;
  // A leftover from an interrupted write must not block the next one, as it would if the temporary
  // file had to be new and nobody removed the old one.
  tmp.Write("record.json.tmp", "left by a crash");
  const auto path = (tmp.path() / "record.json").string();
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "new"));
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Whatever is planted at the temporary name, the write lands in the directory or fails: a link
// (to a file outside, or to nothing) is replaced, never followed; a directory makes it fail.
TEST(Storage, WriteTextAtomicNeverWritesThroughWhatIsAtTheTemporaryName) {
  TempDir outside;
  const fs::path victim = outside.Write("victim.txt", "precious");
  const struct {
    const char* label;
    // Takes the temporary path and the file outside. The lambdas below capture nothing, so they
    // convert to this plain function pointer.
    void (*plant)(const fs::path& temp, const fs::path& victim);
    bool writes;
  } cases[] = {
      {"link to a file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); },
       true},
      {"dangling link",
       [](const fs::path& t, const fs::path& v) { fs::create_symlink(v.parent_path() / "new", t); },
       true},
      {"directory", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, false},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so that nothing planted earlier remains. The victim is shared
    // and has to survive all three.
    TempDir tmp;
    const auto path = (tmp.path() / "record.json").string();
    c.plant(path + ".tmp", victim);
    const Status r = Storage::WriteTextAtomic(path, "mine");
    EXPECT_EQ(static_cast<bool>(r), c.writes) << c.label << ": " << r.error;
    EXPECT_EQ(Slurp(victim), "precious") << c.label;
    // This is where the dangling link points, so a file made through it would appear here.
    EXPECT_FALSE(fs::exists(outside.path() / "new")) << c.label;
    if (c.writes) {
      EXPECT_EQ(Slurp(path), "mine") << c.label;
      // Renaming keeps a link a link, so the temporary name must hold a real file by the time it
      // is moved into place.
      EXPECT_FALSE(fs::is_symlink(path)) << c.label;
    } else {
      EXPECT_FALSE(fs::exists(path)) << c.label;
      // When a directory blocks the temporary name, the error points at that name and not at the
      // record.
      EXPECT_NE(r.error.find("record.json.tmp"), std::string::npos) << r.error;
    }
  }
}

TEST(Storage, MoveNoReplaceNeverOverwrites) {
  TempDir tmp;
  const auto a = tmp.Write("a", "A").string();
  const auto b = tmp.Write("b", "B").string();
  // A plain rename would replace b without a word. Here the move reports EEXIST, and both files
  // keep their content.
  EXPECT_EQ(Storage::MoveNoReplace(a, b).code, EEXIST);
  EXPECT_EQ(Slurp(b), "B");
  EXPECT_EQ(Slurp(a), "A");

  const auto c = (tmp.path() / "c").string();
  // With the target name free, the same source moves, and its old name is gone afterwards.
  ASSERT_TRUE(Storage::MoveNoReplace(a, c));
  EXPECT_EQ(Slurp(c), "A");
  EXPECT_FALSE(Storage::Exists(a));
}

TEST(Storage, RemoveAndExists) {
  TempDir tmp;
  const auto a = tmp.Write("a", "A").string();
  EXPECT_TRUE(Storage::Exists(a));
  EXPECT_TRUE(Storage::Remove(a));
  EXPECT_FALSE(Storage::Exists(a));
  // Removing what is already gone is reported as an error, so a caller that does not mind has to
  // check for ENOENT.
  EXPECT_EQ(Storage::Remove(a).code, ENOENT);
  // A dangling link is still something at that path.
  fs::create_symlink(tmp.path() / "nowhere", tmp.path() / "link");
  // The standard exists follows links and would answer false here, so Storage has to look at the
  // link itself.
  EXPECT_TRUE(Storage::Exists((tmp.path() / "link").string()));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The second round is the real check: the lock must be free to take again in the same process once
// the context has been cleared.
TEST(Storage, TheEndOfARunLetsGoOfTheDataDirectoryLock) {
  Airturn::Test::TempDir dir;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Storage::SetDataDirectory(dir.path().string());
    const Status locked = Storage::LockDataDirectory();
    // A failed expectation does not leave the test, so the context is cleared below in either
    // case.
    EXPECT_TRUE(locked) << locked.error;
    RunContext::Current().Clear();  // what the end of the outermost loop does
  }
}

}  // namespace
}  // namespace Engine
