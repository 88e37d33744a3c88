/*
 * Checks the text form of a saved record directly, with no controller and no file on disk. Text
 * runs a SavedData through RecordWriter and FromText runs a string through RecordReader; both
 * reach the members through RecordOf, so writing and reading share one description of the record.
 * Most tests go there and back and compare the text character by character, which pins member
 * order and entry order as well as values. The last two tests cover the inventory's keys and
 * 64-bit counts that this form relies on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/data/SavedData.h"
#include "game/data/SavedDataTU.h"
#include "tests/game/data/RecordFixture.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"

namespace Game {
namespace {

using Toolkit::Persistence::RecordOf;
using Toolkit::Persistence::RecordReader;
using Toolkit::Persistence::RecordWriter;

constexpr const char* kExample = Test::kExampleRecord;
constexpr const char* kFresh = Test::kFreshRecord;

// Takes a named record, since a temporary does not bind to a non-const reference. A failed write
// is reported without ending the test, and text.value is returned regardless.
std::string Text(SavedData& d) {
  const auto text = RecordWriter::ToText(RecordOf(d));
  EXPECT_TRUE(text) << text.error;
  return text.value;
}

// Meant for text that must be readable; tests of refused text call RecordReader themselves. The
// record starts default-made, so a member the text lacks keeps its default.
SavedData FromText(const std::string& text) {
  SavedData d;
  const Engine::Status read = RecordReader::FromText(text, RecordOf(d));
  EXPECT_TRUE(read) << read.error;
  return d;
}

TEST(SavedData, TheDocumentedLinesAreExactlyWhatIsWritten) {
  SavedData fresh;
  EXPECT_EQ(Text(fresh), kFresh);

  // Entries are written in the order they were first added, not sorted: the types come out as 11,
  // 10, 0 with the values 3, 920, 250.
  SavedData d;
  d.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 3);
  d.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 920);
  d.inventory.AddReward(SavedDataTU(SavedDataTUType::CURRENCY, 250));
  d.audioEnabled = false;
  EXPECT_EQ(Text(d), kExample);
}

TEST(SavedData, ReadingTheExampleGivesTheCountsInOrder) {
  SavedData d = FromText(kExample);
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 3);
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 920);
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::CURRENCY), 250);
  EXPECT_TRUE(d.vibrationEnabled);
  EXPECT_FALSE(d.audioEnabled);
  // Walking the inventory must follow the order of the keys in the text, or writing the record
  // again would shuffle them.
  auto it = d.inventory.begin();
  EXPECT_EQ((it++)->first, SavedDataTUType::LEVEL_IDX);
  EXPECT_EQ((it++)->first, SavedDataTUType::BEST_SCORE_DEFAULT);
  EXPECT_EQ(it->first, SavedDataTUType::CURRENCY);
  EXPECT_EQ(Text(d), kExample);
}

TEST(SavedData, MissingSwitchesReadAsOnAndOtherMembersAreIgnored) {
  SavedData d =
      FromText(R"({"audioEnabled":false,"extra":{"x":[1]},"inventory":{"keys":[],"values":[]}})");
  EXPECT_FALSE(d.audioEnabled);
  EXPECT_TRUE(d.vibrationEnabled);
  // With no inventory member at all the read still succeeds and leaves the inventory empty.
  SavedData e = FromText(R"({"vibrationEnabled":false})");
  EXPECT_TRUE(e.audioEnabled);
  EXPECT_EQ(e.inventory.Count(), 0u);
}

// Stars came after the record's first format: a record without any is written as before, and an
// older record reads as no level starred.
TEST(SavedData, StarsAreAPartOfTheirOwnThatOlderRecordsLack) {
  SavedData old = FromText(kExample);
  EXPECT_EQ(old.stars.Total(), 0);
  EXPECT_EQ(old.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 3);

  SavedData d = FromText(kExample);
  d.stars.Keep(0, 2);
  d.stars.Keep(4, 3);
  const std::string text = Text(d);
  // The last character of the example is the record's closing brace, so inserting at size() - 1
  // puts the stars after the daily part, as the final member.
  EXPECT_EQ(text, std::string(kExample).insert(std::string(kExample).size() - 1,
                                               R"(,"stars":{"keys":[0,4],"values":[2,3]})"));
  SavedData back = FromText(text);
  EXPECT_EQ(back.stars.Of(0), 2);
  EXPECT_EQ(back.stars.Of(4), 3);
  EXPECT_EQ(back.stars.Total(), 5);
  EXPECT_FALSE(back.audioEnabled);
  EXPECT_EQ(Text(back), text);

  // Two entries for key 0 fail the read; neither 1 nor 2 is picked silently.
  SavedData bad;
  const Engine::Status read =
      RecordReader::FromText(R"({"stars":{"keys":[0,0],"values":[1,2]}})", RecordOf(bad));
  EXPECT_FALSE(read);
  EXPECT_NE(read.error.find("same key"), std::string::npos) << read.error;
}

TEST(SavedData, ARecordFromBeforeTheDailyPartReadsAsNoDailyBestAndKeepsOneWritten) {
  SavedData old = FromText(
      R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[4]},"vibrationEnabled":false})");
  EXPECT_EQ(old.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 4);
  EXPECT_TRUE(old.daily.date.empty());
  EXPECT_EQ(old.daily.score, 0);
  // The fields are filled in the order date, score, milliseconds, won.
  old.daily = {"2026-12-31", 1250, 41234, true};
  const SavedData again = FromText(Text(old));
  EXPECT_EQ(again.daily.date, "2026-12-31");
  EXPECT_EQ(again.daily.score, 1250);
  EXPECT_EQ(again.daily.milliseconds, 41234);
  EXPECT_TRUE(again.daily.won);
  // A value of the wrong type fails the read, whereas a missing one is accepted.
  SavedData wrong;
  EXPECT_FALSE(RecordReader::FromText(R"({"daily":{"score":"high"}})", RecordOf(wrong)));
}

TEST(SavedData, ReadingAFreshRecordCreatesNoEntry) {
  SavedData d;
  // Asking for an absent key must give 0 without inserting it. An entry with count 0 would show up
  // in the keys and values, and the text would differ from the fresh record.
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 0);
  EXPECT_EQ(Text(d), kFresh);
}

TEST(SavedDataTUType, SharedKeysAndEquality) {
  const struct {
    const SavedDataTUType& key;
    SavedDataTUCategory category;
  } shared[] = {
      {SavedDataTUType::CURRENCY, SavedDataTUCategory::CURRENCY},
      {SavedDataTUType::BEST_SCORE_DEFAULT, SavedDataTUCategory::BEST_SCORE_DEFAULT},
      {SavedDataTUType::NO_AD, SavedDataTUCategory::NO_AD},
      {SavedDataTUType::LEVEL_IDX, SavedDataTUCategory::PLAYER_LEVEL},
  };
  for (const auto& s : shared) {
    EXPECT_EQ(s.key.type, s.category);
    EXPECT_EQ(s.key.id, "");
  }
  // These numbers are what the record stores as "type" (LEVEL_IDX appears as 11 in the example),
  // so renumbering a category would change the meaning of records already on disk.
  EXPECT_EQ(static_cast<int32_t>(SavedDataTUCategory::SKIN), 1);
  EXPECT_EQ(static_cast<int32_t>(SavedDataTUCategory::PLAYER_LEVEL), 11);

  const SavedDataTUType built(SavedDataTUCategory::CURRENCY, "");
  EXPECT_EQ(built, SavedDataTUType::CURRENCY);
  // Equal keys must hash alike, or a hashed lookup could miss an entry that was added through
  // another object.
  EXPECT_EQ(built.GetHashCode(), SavedDataTUType::CURRENCY.GetHashCode());
  EXPECT_NE(SavedDataTUType(SavedDataTUCategory::CURRENCY, "gold"), SavedDataTUType::CURRENCY);

  SavedDataInventory inv;
  // Two separately built but equal keys land on one entry, 5 + 5 = 10.
  inv.AddReward(built, 5);
  inv.AddReward(SavedDataTUType(SavedDataTUCategory::CURRENCY, ""), 5);
  EXPECT_EQ(inv.Count(), 1u);
  EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 10);
}

TEST(SavedDataTU, ConstructorsWidenThirtyTwoBitCounts) {
  const int32_t low = std::numeric_limits<int32_t>::min();
  const SavedDataTU a(SavedDataTUCategory::SKIN, "red", low);
  EXPECT_EQ(a.count, int64_t{low});
  EXPECT_EQ(a.type, SavedDataTUType(SavedDataTUCategory::SKIN, "red"));
  const SavedDataTU b(SavedDataTUType::CURRENCY, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(b.count, 2147483647);

  SavedDataTUList list;
  list.content = {a, b, SavedDataTU(SavedDataTUType::CURRENCY, 1)};
  SavedDataInventory inv;
  inv.AddRewards(list);
  // The two currency items add up to 2147483647 + 1 = 2147483648, one more than 32 bits can hold,
  // so the sum has to be made in 64 bits.
  EXPECT_EQ(inv.GetCount(SavedDataTUType::CURRENCY), 2147483648);
}

}  // namespace
}  // namespace Game
