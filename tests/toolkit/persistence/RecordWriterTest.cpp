/*
 * Checks the text that RecordWriter makes of a record in two ways: it must equal the JSON
 * library's dump of the same record, and RecordReader must read it back. Holding fills a Wide
 * record, Write turns it into text, Document rebuilds the record as a JSON value for Dump, and
 * ReadWide parses the text again. Ill-formed UTF-8 has tests of its own, because the writer
 * changes such strings: each bad sequence is replaced, and a save is refused when that makes two
 * keys of a dictionary equal. The tests that save point the global data directory at a temporary
 * one and reset it at their end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "tests/support/TestSupport.h"
#include "toolkit/persistence/PersitantDataUtils.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Toolkit::Persistence {
namespace {

using Json = nlohmann::ordered_json;
using Engine::LogCapture;
using Engine::LogLevel;

// The values are the two ends of int8_t, so a wrong width or a lost sign would show. Enums are
// written as numbers, High as 127.
enum class Mood : int8_t { Low = -128, High = 127 };
AIRTURN_ENUM(Mood, Low, High)

struct Item {
  std::string name;
  int32_t small = 0;
  Mood mood = Mood::High;
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "name", name);
    Engine::Field(v, "small", small);
    Engine::Field(v, "mood", mood);
  }
};

// A base class with a field of its own, to cover records that inherit part of their members.
struct Labelled {
  std::string label;
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "label", label); }
};

// Every kind of field a record can hold, nested every way the format allows.
struct Wide : Labelled {
  bool on = false;
  int64_t big = 0;
  Item single;
  std::vector<std::string> words;
  std::vector<std::vector<int64_t>> grid;
  std::vector<Item> items;
  // Written as an object with two parallel arrays, "keys" and "values".
  SerializableDictionary<std::string, int64_t> table;

  // The order of these calls is the order of the members in the text. The base goes first, so
  // "label" leads.
  void Reflect(Engine::FieldVisitor& v) {
    Labelled::Reflect(v);
    Engine::Field(v, "on", on);
    Engine::Field(v, "big", big);
    Engine::Field(v, "single", single);
    Engine::Field(v, "words", words);
    Engine::Field(v, "grid", grid);
    Engine::Field(v, "items", items);
    Engine::Field(v, "table", table);
  }
};

// The document the record file was once made from, built member by member and dumped by the JSON
// library: the writer's text must equal its dump.
class Document final : public Engine::FieldVisitor {
 public:
  // The record is not const only because Reflect hands out mutable references; the visitor just
  // reads them.
  static Json Of(Wide& record) {
    Json root = Json::object();
    Document d(root);
    record.Reflect(d);
    return root;
  }

 private:
  explicit Document(Json& root) : target_(&root) {}

  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int32_t& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, v); }
  void Visit(const char* name, double& v) override { Put(name, v); }
  void Visit(const char* name, std::string& v) override { Put(name, v); }
  // Wide has no field of these kinds, so they are skipped. If one were added, the expected dump
  // would lack it until its Visit is filled in.
  void Visit(const char*, glm::vec2&) override {}
  void Visit(const char*, glm::vec3&) override {}
  void Visit(const char*, glm::vec4&) override {}
  void Visit(const char*, glm::quat&) override {}
  void Visit(const char*, Engine::Color&) override {}
  // Stores the numeric value and not the name, so Mood::Low becomes -128.
  void VisitEnum(const char* name, const Engine::EnumAccess& e) override {
    Put(name, e.get(e.field));
  }
  void VisitHandle(const char*, Engine::HandleBase&, const Engine::TypeInfo&) override {}
  // Makes the new object the target while the nested fields are visited, then goes back to the
  // parent. The pointer stays valid because the parent does not grow in the meantime.
  void VisitRecord(const char* name, const Engine::RecordAccess& r) override {
    Json* parent = target_;
    target_ = &Put(name, Json::object());
    r.reflect(r.record, *this);
    target_ = parent;
  }
  // Works as VisitRecord does, with an array as the target. Elements are visited with an empty
  // name, which Put ignores for arrays; a list of lists comes back here for each inner list.
  void VisitList(const char* name, const Engine::ListAccess& l) override {
    Json* parent = target_;
    target_ = &Put(name, Json::array());
    for (std::size_t i = 0; i < l.size(l.list); ++i) l.element(l.list, i, "", *this);
    target_ = parent;
  }
  void VisitEvent(const char*, const Engine::EventAccess&) override {}

  // Returns the stored value and not the argument, so that VisitRecord and VisitList can go on
  // filling it. For objects it appends to the underlying container directly, which keeps the order
  // of Reflect but does not look for an equal name, so the names within a record have to be
  // distinct.
  Json& Put(const char* name, Json value) {
    if (target_->is_array()) return target_->emplace_back(std::move(value));
    return target_->get_ref<Json::object_t&>().emplace_back(name, std::move(value)).second;
  }

  // The object or array that currently receives values.
  Json* target_;
};

// A failure is recorded but does not end the test, so callers go on to compare whatever text came
// back.
std::string Write(Wide& w) {
  const auto text = RecordWriter::ToText(RecordOf(w));
  EXPECT_TRUE(text) << text.error;
  return text.value;
}

// The library's dump, with ill-formed UTF-8 replaced by U+FFFD as the writer does.
std::string Dump(Wide& w) {
  // An indent of -1 gives the compact form without line breaks, and false leaves characters beyond
  // ASCII unescaped.
  return Document::Of(w).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Wide ReadWide(const std::string& text) {
  Wide w;
  const Engine::Status read = RecordReader::FromText(text, RecordOf(w));
  EXPECT_TRUE(read) << read.error;
  return w;
}

// `s` in every place a string can take, and the integers in every integer field.
Wide Holding(const std::string& s, int64_t big, int32_t small) {
  Wide w;
  w.label = s;
  // Compared with zero and not with one, because the remainder of a negative odd number is -1.
  w.on = big % 2 != 0;
  w.big = big;
  w.single = {s, small, Mood::Low};
  w.words = {s, "", s + s};
  // Dividing before negating keeps the smallest value in range: it has no positive counterpart,
  // but a third of it does. The halved small value below relies on the same.
  w.grid = {{}, {big, -(big / 3), 0}};
  w.items = {{s, small, Mood::High}, {"x" + s, -(small / 2), Mood::Low}};
  w.table.Add(s, big);
  // The prefix makes this key one character longer than the other, so the two stay distinct for
  // every s, even after bad bytes are replaced. Equal keys would make the writer refuse the
  // record.
  w.table.Add("k" + s, small);
  return w;
}

// Strings that need escapes or lie at the edges of UTF-8: quotes, backslashes, control characters,
// characters of two to four bytes, the neighbours of the surrogate range and U+10FFFF. The one
// with zero bytes is given its length, since a plain literal would end at the first of them.
const std::string kAwkward[] = {
    "",
    "plain words",
    "\"",
    "\\",
    "\\\"\\\\\"",
    "/ and </script>",
    "\b\f\n\r\t",
    "\x01\x02\x1e\x1f",
    std::string("\0nul\0", 5),
    "\x7f del",
    "é ñ ß",
    "€ ∑ ⇄",
    "😀🏁",
    "\xef\xbb\xbf mark inside",
    "\xe2\x80\xa8 line separator",
    "\xf4\x8f\xbf\xbf last code point",
    "\xed\x9f\xbf below the surrogates \xee\x80\x80 above",
    "mixed \"é\"\t\\😀\x05",
};

constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();

TEST(RecordWriter, TextIsTheLibrarysDumpAndReadsBackToTheSameRecord) {
  // Besides the extremes there is 9007199254740993, which is 2^53 + 1 and the first positive
  // integer a double cannot hold, so a detour through floating point would show.
  const struct {
    int64_t big;
    int32_t small;
  } numbers[] = {{0, 0},
                 {-1, 1},
                 {kI64Max, kI32Max},
                 {kI64Min, kI32Min},
                 {9007199254740993, -2147483647},
                 {-1000000000000, 10}};
  for (const std::string& s : kAwkward) {
    for (const auto& n : numbers) {
      Wide w = Holding(s, n.big, n.small);
      const std::string text = Write(w);
      ASSERT_EQ(text, Document::Of(w).dump()) << s;  // valid UTF-8: the strict dump agrees

      const Wide back = ReadWide(text);
      EXPECT_EQ(back.label, s);
      EXPECT_EQ(back.big, n.big);
      EXPECT_EQ(back.single.small, n.small);
      EXPECT_EQ(back.single.mood, Mood::Low);
      EXPECT_EQ(back.words, w.words);
      EXPECT_EQ(back.grid, w.grid);
      ASSERT_EQ(back.items.size(), 2u);
      EXPECT_EQ(back.items[1].name, w.items[1].name);
      ASSERT_NE(back.table.Find("k" + s), nullptr) << s;
      EXPECT_EQ(*back.table.Find("k" + s), n.small);
      // Writing the record again covers the fields not compared one by one above. The copy is
      // needed because Write takes a mutable reference.
      Wide again = back;
      EXPECT_EQ(Write(again), text);
    }
  }
}

TEST(RecordWriter, EmptyRecordsAndListsAreWrittenAsTheLibraryDoes) {
  Wide w;
  EXPECT_EQ(Write(w), Dump(w));
  // The literal text guards against the writer and Document being wrong in the same way, as both
  // are driven by the same Reflect.
  EXPECT_EQ(Write(w), R"({"label":"","on":false,"big":0,"single":{"name":"","small":0,"mood":127},)"
                      R"("words":[],"grid":[],"items":[],"table":{"keys":[],"values":[]}})");
  // Empty lists next to a filled one, to check the commas and brackets between them.
  w.grid = {{}, {}, {1}};
  w.items.resize(2);
  EXPECT_EQ(Write(w), Dump(w));
}

// Random strings of awkward pieces and raw bytes of every value, so ill-formed UTF-8 of every
// shape: the text matches the library's replacing dump and always reads back.
TEST(RecordWriter, RandomRecordsMatchTheLibraryAndAlwaysReadBack) {
  // Several pieces are sequences cut short, so what follows decides their fate: "\xe2\x82"
  // completes to the euro sign if a raw byte 0xAC comes next, and is ill-formed before a letter.
  const std::string pieces[] = {
      "a", "\"",   "\\",       "\n",           "\x1f",         "é",        "€",
      "😀", "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xed\xa0\x80", "\xc0\xaf", "\xff"};
  // The fixed seed gives the same sequence of numbers on every run, so a failing round can be
  // repeated.
  std::mt19937_64 random(20240611);
  const auto randomString = [&] {
    std::string s;
    // Between 0 and 11 pieces, so empty strings occur as well.
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      if (random() % 3 == 0) {
        s += static_cast<char>(random() % 256);
      } else {
        s += pieces[random() % std::size(pieces)];
      }
    }
    return s;
  };
  LogCapture log;  // keeps the warnings for ill-formed strings off the output
  for (int round = 0; round < 2000; ++round) {
    Wide w =
        Holding(randomString(), static_cast<int64_t>(random()), static_cast<int32_t>(random()));
    w.words.push_back(randomString());
    const std::string text = Write(w);
    ASSERT_EQ(text, Dump(w)) << "round " << round;
    Wide back;
    const Engine::Status read = RecordReader::FromText(text, RecordOf(back));
    ASSERT_TRUE(read) << read.error << "\n" << text;
    // What was read back holds only well-formed text, so a second writing must change nothing.
    EXPECT_EQ(Write(back), text);
  }
}

TEST(RecordWriter, IllFormedUtf8BecomesOneReplacementPerBadSequence) {
  // U+FFFD in UTF-8.
  const std::string kBad = "\xEF\xBF\xBD";
  // A start that could still have become a character counts as one bad sequence: "\xe2\x82" before
  // z gives one replacement. Where the second byte cannot follow the first, every byte counts
  // alone: 0x80 is not allowed after 0xE0, so "\xe0\x80\x80" gives three.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"\xff", kBad},
      {"a\x80z", "a" + kBad + "z"},
      {"\xc3", kBad},                                   // cut short at the end
      {"\xe2\x82z", kBad + "z"},                        // cut short before a character
      {"\xf0\x9f\x98\"", kBad + "\""},                  // ...that needs an escape
      {"\xc0\xaf", kBad + kBad},                        // overlong
      {"\xe0\x80\x80", kBad + kBad + kBad},             // overlong
      {"\xed\xa0\x80", kBad + kBad + kBad},             // a surrogate
      {"\xf4\x90\x80\x80", kBad + kBad + kBad + kBad},  // above U+10FFFF
      {"\xc3\xc3\xa9", kBad + "é"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Wide w;
    w.label = c.in;
    const std::string text = Write(w);
    EXPECT_EQ(text, Dump(w));
    EXPECT_EQ(ReadWide(text).label, c.out);
    // One warning for the whole record, however many sequences were replaced: the case above
    // U+10FFFF has four and still logs once.
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "A string of the record held ill-formed UTF-8; it was saved with U+FFFD "
                        "in place of each bad sequence"),
              1u);
  }
  LogCapture quiet;
  // Characters beyond ASCII are no reason for a warning as long as they are well formed.
  Wide fine = Holding("é", 1, 2);
  Write(fine);
  EXPECT_EQ(quiet.Count(LogLevel::Warning), 0u);
}

TEST(RecordWriter, ASaveWithIllFormedUtf8StillHappensAndLoads) {
  Airturn::Test::TempDir dir;
  Engine::Storage::SetDataDirectory(dir.path().string());
  LogCapture log;
  Wide w = Holding("skin\xff", 7, 3);
  PersitantDataUtils::SaveData("record.json", w);
  std::unique_ptr<Wide> loaded;
  ASSERT_TRUE(PersitantDataUtils::LoadData("record.json", loaded));
  EXPECT_EQ(loaded->label, "skin\xEF\xBF\xBD");
  EXPECT_EQ(loaded->big, 7);
  // The replacement is reported as a warning only, so the save does not count as failed.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  Engine::Storage::SetDataDirectory("");
}

// A dictionary key that is itself a record. Equality and hash both use id and kind, so equal keys
// hash alike.
struct Keyed {
  std::string id;
  int32_t kind = 0;
  bool operator==(const Keyed&) const = default;
  std::size_t GetHashCode() const { return std::hash<std::string>{}(id) ^ kind; }
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "id", id);
    Engine::Field(v, "kind", kind);
  }
};

// Holds one dictionary directly and others inside a list, so the check for repeated keys has to
// reach nested ones too.
struct Shelves {
  SerializableDictionary<std::string, int64_t> named;
  std::vector<SerializableDictionary<Keyed, int64_t>> keyed;
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "named", named);
    Engine::Field(v, "keyed", keyed);
  }
};

// Keys that differ only in their ill-formed bytes would be read back as one key twice, which the
// reader refuses: that save is not made, and the file already there stays readable.
TEST(RecordWriter, AReplacementThatWouldRepeatAKeyStopsTheSave) {
  Airturn::Test::TempDir dir;
  Engine::Storage::SetDataDirectory(dir.path().string());
  Shelves ok;
  // After replacement the keys still differ by their first letter, so this record can be saved.
  ok.named.Add("a\xff", 1);
  ok.named.Add("b\xff", 2);
  // The first dictionary stays empty here and receives the clashing keys further down.
  ok.keyed.resize(2);
  ok.keyed[1].Add({"\xff", 1}, 3);
  ok.keyed[1].Add({"\xfe", 2}, 4);  // the other part of the key keeps them apart
  {
    LogCapture log;
    PersitantDataUtils::SaveData("record.json", ok);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
  // Expects the record to be refused and the file saved from ok to survive. ToText and SaveData
  // both fail, yet the message is counted once, so ToText tells of the failure through its result
  // alone.
  const auto stopped = [&](Shelves& bad) {
    LogCapture log;
    EXPECT_FALSE(RecordWriter::ToText(RecordOf(bad)));
    PersitantDataUtils::SaveData("record.json", bad);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "The record is not saved: with ill-formed UTF-8 replaced by U+FFFD, two "
                        "keys of a dictionary are equal"),
              1u);
    std::unique_ptr<Shelves> loaded;
    ASSERT_TRUE(PersitantDataUtils::LoadData("record.json", loaded));
    // Two entries are those of ok; the first refused record would have had three.
    EXPECT_EQ(loaded->named.Count(), 2u);
  };
  Shelves named = ok;
  // Becomes "a" followed by U+FFFD, the same as the existing "a\xff".
  named.named.Add("a\xfe", 3);
  stopped(named);
  Shelves keyed = ok;
  // Both ids are a single sequence cut short and turn into one U+FFFD each; with kind 5 in both,
  // the keys become equal.
  keyed.keyed[0].Add({"\xc3", 5}, 1);
  keyed.keyed[0].Add({"\xe2\x82", 5}, 1);
  stopped(keyed);
  Engine::Storage::SetDataDirectory("");
}

TEST(RecordWriter, ABufferIsReplacedNotAppendedTo) {
  Wide w = Holding("é", 5, 6);
  std::string text = "stale content that is longer than nothing";
  ASSERT_TRUE(RecordWriter::WriteText(RecordOf(w), text));
  EXPECT_EQ(text, Write(w));
  // The second call starts with a buffer that already holds the right text, so appending would
  // double it.
  ASSERT_TRUE(RecordWriter::WriteText(RecordOf(w), text));
  EXPECT_EQ(text, Write(w));
}

}  // namespace
}  // namespace Toolkit::Persistence
