/*
 * Exercises loading, saving, removing and setting aside of JSON records on a real directory. The
 * fixture points the engine's storage at a fresh temporary directory for each test and captures
 * the log, so a test can compare three things: the returned result, the bytes on disk and the
 * messages. Small structs with a Reflect method serve as records. Much of the checking concerns
 * failures, where a file that is already there must keep its content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/reflect/Field.h"
#include "tests/support/TestSupport.h"
#include "toolkit/persistence/BoundedJson.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Toolkit::Persistence {
namespace {

using Airturn::Test::Slurp;

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;

// The default differs from every text the tests store, so a loaded value cannot be mistaken for an
// untouched one.
struct Note {
  std::string text = "default";
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "text", text); }
};

class PersitantDataUtilsTest : public ::testing::Test {
 protected:
  // The data directory is global state. TearDown resets it while dir_ still exists, since the
  // fixture's members are destroyed only afterwards.
  void SetUp() override { Engine::Storage::SetDataDirectory(dir_.path().string()); }
  void TearDown() override { Engine::Storage::SetDataDirectory(""); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    // directory_iterator gives no particular order, so the names are sorted to make results
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  Airturn::Test::TempDir dir_;
  // Captures from the fixture's construction on, so counts cover the whole test and not just the
  // latest call.
  LogCapture log_;
};

// The ".." stays in the path: the name is appended to the directory without being normalized.
TEST_F(PersitantDataUtilsTest, FullPathIsJoinedAsPlainText) {
  EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/../b.json"),
            dir_.path().string() + "/a/../b.json");
}

TEST_F(PersitantDataUtilsTest, LoadsAndSaves) {
  std::unique_ptr<Note> note;
  // A missing file is an ordinary outcome: the result is false and the pointer stays null, with
  // the Info line but no error.
  EXPECT_FALSE(PersitantDataUtils::LoadData("note.json", note));
  EXPECT_EQ(note, nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Info, "Loading " + dir_.path().string() + "/note.json"), 1u);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);

  Note written;
  written.text = "kept";
  PersitantDataUtils::SaveData("note.json", written);
  EXPECT_EQ(Slurp(dir_.path() / "note.json"), R"({"text":"kept"})");
  ASSERT_TRUE(PersitantDataUtils::LoadData("note.json", note));
  EXPECT_EQ(note->text, "kept");
}

// A record whose fields were renamed since the file was saved ("text" was "body", the nested
// note's list was "lines" before).
struct RenamedNote {
  std::string text;
  std::vector<int32_t> entries;
  int32_t unchanged = 0;
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "text", text, {.formerName = "body"});
    Engine::Field(v, "entries", entries, {.formerName = "lines"});
    Engine::Field(v, "unchanged", unchanged);
  }
};
// Renames the enclosing member as well, so a former name has to be found on two levels: "memo" for
// the note, then "body" and "lines" inside it.
struct Folder {
  RenamedNote note;
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "note", note, {.formerName = "memo"}); }
};

TEST_F(PersitantDataUtilsTest, ARenamedFieldStillReadsAnOldFileAndIsSavedUnderItsNewName) {
  {
    // The block closes the stream, which flushes the text to disk before LoadData opens the file.
    std::ofstream old(dir_.path() / "folder.json");
    old << R"({"memo":{"body":"old text","lines":[1,2],"unchanged":7}})";
  }
  std::unique_ptr<Folder> folder;
  ASSERT_TRUE(PersitantDataUtils::LoadData("folder.json", folder));
  EXPECT_EQ(folder->note.text, "old text");
  EXPECT_EQ(folder->note.entries, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(folder->note.unchanged, 7);
  PersitantDataUtils::SaveData("folder.json", *folder);
  EXPECT_EQ(Slurp(dir_.path() / "folder.json"),
            R"({"note":{"text":"old text","entries":[1,2],"unchanged":7}})");

  // When a file holds both names, the current one wins; the former name is no alias for others.
  {
    std::ofstream both(dir_.path() / "folder.json");
    both << R"({"note":{"body":"stale","text":"current","unchanged":1},"memo":{"text":"no"}})";
  }
  ASSERT_TRUE(PersitantDataUtils::LoadData("folder.json", folder));
  EXPECT_EQ(folder->note.text, "current");
  // The note held {1, 2} from the first load and this file has no list, so loading must start from
  // a fresh record and not fill in the old one.
  EXPECT_TRUE(folder->note.entries.empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(PersitantDataUtilsTest, UnreadableFilesAreReportedAndLeftAlone) {
  dir_.Write("note.json", "{\"text\":");
  // Starts non-null, so the null below shows that a failed load clears the pointer.
  std::unique_ptr<Note> note = std::make_unique<Note>();
  EXPECT_FALSE(PersitantDataUtils::LoadData("note.json", note));
  EXPECT_EQ(note, nullptr);
  ASSERT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_NE(log_.entries().back().message.find("parse error"), std::string::npos);
  EXPECT_EQ(Slurp(dir_.path() / "note.json"), "{\"text\":");

  // One byte over the limit, 1048577 spaces, so the size is what gets reported and not a parse
  // error.
  dir_.Write("big.json", std::string(BoundedJson::kMaxBytes + 1, ' '));
  EXPECT_FALSE(PersitantDataUtils::LoadData("big.json", note));
  EXPECT_EQ(log_.CountContaining("larger than the limit of 1048576 bytes"), 1u);

  // A link planted at the record's name is not read through, wherever it points.
  const auto planted = dir_.Write("planted.json", "{\"text\": \"planted\"}");
  // The target is a well-formed record, so the refusal can only come from the link itself. The
  // expected message is the system's text for ELOOP.
  std::filesystem::create_symlink(planted, dir_.path() / "linked.json");
  EXPECT_FALSE(PersitantDataUtils::LoadData("linked.json", note));
  EXPECT_EQ(note, nullptr);
  EXPECT_EQ(log_.CountContaining("Too many levels of symbolic links"), 1u);
}

TEST_F(PersitantDataUtilsTest, AFailedWriteIsLoggedAndCreatesNothing) {
  Note n;
  // The subdirectory does not exist and saving does not create it. The empty listing also shows
  // that no partial file is left.
  PersitantDataUtils::SaveData("missing/note.json", n);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Names().empty());
}

TEST_F(PersitantDataUtilsTest, ARecordTooLargeToLoadIsNotSavedOverAGoodOne) {
  Note n;
  n.text = "kept";
  PersitantDataUtils::SaveData("note.json", n);
  n.text = std::string(BoundedJson::kMaxBytes, 'x');  // the quotes and member name tip it over
  PersitantDataUtils::SaveData("note.json", n);
  EXPECT_EQ(log_.CountContaining("The record is not saved"), 1u);
  EXPECT_EQ(Slurp(dir_.path() / "note.json"), R"({"text":"kept"})");
  // The wrapping {"text":""} is 11 bytes and an x needs no escape, so 1048576 - 11 = 1048565
  // characters fill the limit exactly.
  n.text = std::string(BoundedJson::kMaxBytes - std::string(R"({"text":""})").size(), 'x');
  PersitantDataUtils::SaveData("note.json", n);  // exactly at the limit: saved, and loads
  std::unique_ptr<Note> loaded;
  ASSERT_TRUE(PersitantDataUtils::LoadData("note.json", loaded));
  EXPECT_EQ(loaded->text.size(), n.text.size());
  // The single error is from the refused save; the save at the limit and the load add none.
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(PersitantDataUtilsTest, RemoveDataDeletesOnlyWhatIsThere) {
  dir_.Write("note.json", "{}");
  PersitantDataUtils::RemoveData("note.json");
  // The second call finds no file, which is not an error.
  PersitantDataUtils::RemoveData("note.json");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(PersitantDataUtilsTest, SetAsideNeverReplacesAnEarlierFile) {
  // All three rounds set aside the same name, so each needs a kept name of its own. Three files at
  // the end also mean that note.json itself is gone.
  for (const char* content : {"first", "second", "third"}) {
    dir_.Write("note.json", content);
    EXPECT_TRUE(PersitantDataUtils::SetAside("note.json"));
  }
  const auto names = Names();
  ASSERT_EQ(names.size(), 3u);
  std::string contents;
  for (const std::string& name : names) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("note.json.unreadable-", 0), 0u) << name;
    contents += Slurp(dir_.path() / name);
    EXPECT_EQ(log_.Count(LogLevel::Warning,
                         "The unreadable record was kept as " + (dir_.path() / name).string()),
              1u);
  }
  // The listing is sorted by name, which need not be the order of writing, so only the total
  // length is compared: 5 + 6 + 5 = 16.
  EXPECT_EQ(contents.size(), std::string("firstsecondthird").size());
  // Nothing there: nothing to protect.
  EXPECT_TRUE(PersitantDataUtils::SetAside("note.json"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Toolkit::Persistence
