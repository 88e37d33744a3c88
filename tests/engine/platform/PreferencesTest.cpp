/*
 * Checks that preferences set through static calls reach a JSON file in the data directory and
 * come back from it. The fixture points the storage at a temporary directory, and the store reads
 * its file at the first query after the directory changes. Tests therefore either write the file
 * before that first query or call Relaunch to drop what is in memory. Unusable content, wrong
 * kinds and links are expected to end in defaults or an empty store, not in a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

using Airturn::Test::Slurp;

using Airturn::Test::TempDir;

// GoogleTest builds a new fixture for each test, so both directories start out empty and no
// preference file is shared between tests.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Storage::SetDataDirectory(dir_.path().string()); }
  // Runs before the members are destroyed, so the storage stops pointing at dir_ before that
  // directory goes away.
  void TearDown() override { Storage::SetDataDirectory(""); }

  // Makes the store read its file again, as a new launch would.
  void Relaunch() {
    // Switching there and back is not enough by itself. The query in between makes the store load
    // from the other directory, so that the return counts as a change and the next query reads the
    // file again.
    Storage::SetDataDirectory(other_.path().string());
    (void)Preferences::HasKey("");
    Storage::SetDataDirectory(dir_.path().string());
  }

  TempDir dir_;
  TempDir other_;
};

TEST_F(PreferencesTest, ValuesSurviveARelaunch) {
  Preferences::SetInt("runs", -7);
  Preferences::SetFloat("volume", 0.25f);
  // Quotes need escaping in JSON and the accented letter takes two bytes in UTF-8, so this covers
  // both on the way out and back.
  Preferences::SetString("cohort", "B \"quoted\" é");
  Relaunch();
  EXPECT_EQ(Preferences::GetInt("runs"), -7);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("cohort"), "B \"quoted\" é");
  EXPECT_TRUE(std::filesystem::exists(Preferences::FilePath()));
}

TEST_F(PreferencesTest, AbsentOrOtherKindsGiveTheDefault) {
  Preferences::SetString("s", "text");
  Preferences::SetFloat("f", 1.5f);
  EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
  EXPECT_EQ(Preferences::GetInt("s", 3), 3);
  // A stored 1.5 is not cut down to 1: an integer query takes the default for it.
  EXPECT_EQ(Preferences::GetInt("f", 3), 3);
  EXPECT_EQ(Preferences::GetString("f", "d"), "d");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("s", 2.f), 2.f);
  // A key changes kind when set again.
  Preferences::SetInt("s", 4);
  // A key holds one value of one kind, so setting an integer leaves no string behind under the
  // same name.
  EXPECT_EQ(Preferences::GetInt("s"), 4);
  EXPECT_EQ(Preferences::GetString("s", "d"), "d");
}

TEST_F(PreferencesTest, OutOfRangeFileValuesGiveTheDefault) {
  // Written before the first query, so no relaunch is needed. Cut to 32 bits, 4294967296 would
  // become 0 and -2147483649 would become 2147483647. The value 1e300 fits a double but not a
  // float, whose largest is about 3.4e38.
  dir_.Write("preferences.json",
             R"({"big":4294967296,"small":-2147483649,"max":2147483647,"huge":1e300})");
  EXPECT_EQ(Preferences::GetInt("big", 1), 1);
  EXPECT_EQ(Preferences::GetInt("small", 1), 1);
  EXPECT_EQ(Preferences::GetInt("max", 1), 2147483647);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("huge", 1.f), 1.f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllPersist) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  Preferences::SetInt("c", 3);
  Preferences::DeleteKey("a");
  // No save is asked for between the deletion and the relaunch: deleting has to update the file by
  // itself.
  Relaunch();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_TRUE(Preferences::HasKey("b"));
  Preferences::DeleteAll();
  Relaunch();
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, BadFilesReadAsAnEmptyStore) {
  // Four ways to be unusable: no JSON at all, valid JSON that is not an object, an empty file and
  // an object cut short.
  for (const char* text : {"not json", "[1,2]", "", "{\"a\":"}) {
    dir_.Write("preferences.json", text);
    Relaunch();
    // The capture starts after Relaunch because the file is read at the HasKey below, and its
    // single warning has to fall inside.
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("a")) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << text;
    // After a bad file the store still takes and returns values.
    Preferences::SetInt("a", 1);
    EXPECT_EQ(Preferences::GetInt("a"), 1) << text;
    Preferences::DeleteAll();
  }
}

TEST_F(PreferencesTest, ALinkAtTheFileIsNotReadThrough) {
  TempDir outside;
  const auto planted = outside.Write("planted.json", R"({"a": 5})");
  // Following the link would find the key with the value 5, so its absence below shows that the
  // link was refused.
  std::filesystem::create_symlink(planted, dir_.path() / "preferences.json");
  Relaunch();
  LogCapture log;
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(PreferencesTest, ALinkAtTheTemporaryNameIsNotFollowed) {
  TempDir outside;
  const auto victim = outside.Write("victim.txt", "precious");
  // Saving goes through this temporary name. Opening it for writing in the ordinary way would
  // follow the link and overwrite the victim outside the directory.
  std::filesystem::create_symlink(victim, dir_.path() / "preferences.json.tmp");
  Preferences::SetInt("a", 7);
  EXPECT_EQ(Slurp(victim), "precious");
  Relaunch();
  EXPECT_EQ(Preferences::GetInt("a"), 7);
}

// Found by fuzzing: a key or a value that is not UTF-8 made the save throw. It is kept as the
// file can hold it, with U+FFFD for each ill-formed byte, before and after a relaunch alike.
TEST_F(PreferencesTest, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
  // Neither byte is valid where it stands: 0xAE can only continue a sequence, and 0xC0 does not
  // occur in UTF-8. Each becomes U+FFFD, the bytes EF BF BD.
  const std::string bad = "name\xAE";
  Preferences::SetString(bad, "value\xC0");
  Preferences::SetInt("after", 1);
  // The first round reads what is in memory and the second what came back from the file, so the
  // two have to agree.
  for (int launch = 0; launch < 2; ++launch) {
    EXPECT_EQ(Preferences::GetString(bad), "value\xEF\xBF\xBD") << launch;
    // The ill-formed key and its repaired spelling reach the same entry, so the key is repaired at
    // lookup as well as when it is set.
    EXPECT_EQ(Preferences::GetString("name\xEF\xBF\xBD"), "value\xEF\xBF\xBD") << launch;
    EXPECT_EQ(Preferences::GetInt("after"), 1) << launch;
    Relaunch();
  }
  // Deleting repairs the key too, or the entry would stay under its repaired name.
  Preferences::DeleteKey(bad);
  EXPECT_FALSE(Preferences::HasKey(bad));
}

TEST_F(PreferencesTest, NestedValuesAreDroppedAndFlatOnesKept) {
  // Parsing or freeing 100000 nested lists by recursion could exhaust the stack. The flat key
  // comes last, so the reader has to get past both nested values to find it.
  dir_.Write("preferences.json", "{\"deep\":" + std::string(100000, '[') +
                                     std::string(100000, ']') + ",\"obj\":{\"x\":1},\"kept\":5}");
  EXPECT_FALSE(Preferences::HasKey("deep"));
  EXPECT_FALSE(Preferences::HasKey("obj"));
  EXPECT_EQ(Preferences::GetInt("kept"), 5);
}

}  // namespace
}  // namespace Engine
