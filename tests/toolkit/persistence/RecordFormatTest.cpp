/*
 * Fixes the JSON text format of records: member order and spacing, type checks, error messages and
 * limits. Types list their members in Reflect; RecordWriter::ToText and RecordReader::FromText
 * walk that list through RecordOf. Write, Read and ReadError wrap the two for the tests, and
 * kFilled serves both as expected output and as input, which closes the round trip. Reading starts
 * from a default record, so absent members keep their defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/persistence/BoundedJson.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Toolkit::Persistence {
namespace {

// Stored as its number, not its name. The range check uses the int8_t type and not the listed
// values, so 127 is accepted though no enumerator has it, while 128 is refused.
enum class Shade : int8_t { Dark = -1, Light = 7 };
AIRTURN_ENUM(Shade, Dark, Light)

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "x", x);
    Engine::Field(v, "y", y);
  }
};

struct BaseRecord {
  std::string title = "untitled";
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "title", title); }
};

// Every kind of field a record can hold, with a base type and a nested dictionary.
struct Sample : BaseRecord {
  bool flag = true;
  int64_t count = 5;
  Shade shade = Shade::Light;
  Point origin;
  std::vector<Point> path;
  std::vector<std::string> tags;
  SerializableDictionary<std::string, int64_t> table;

  void Reflect(Engine::FieldVisitor& v) {
    // The base goes first, which puts title ahead of the other members in the text. Reordering
    // these calls changes the written format.
    BaseRecord::Reflect(v);
    Engine::Field(v, "flag", flag);
    Engine::Field(v, "count", count);
    Engine::Field(v, "shade", shade);
    Engine::Field(v, "origin", origin);
    Engine::Field(v, "path", path);
    Engine::Field(v, "tags", tags);
    Engine::Field(v, "table", table);
  }
};

std::string Write(Sample& s) {
  const auto text = RecordWriter::ToText(RecordOf(s));
  // A non-fatal check: a failure is recorded with its message and the test goes on with whatever
  // value came back.
  EXPECT_TRUE(text) << text.error;
  return text.value;
}

Sample Read(const std::string& text) {
  Sample s;
  const Engine::Status read = RecordReader::FromText(text, RecordOf(s));
  EXPECT_TRUE(read) << read.error;
  return s;
}

// The message of the error reading `text` fails with, or "no error".
std::string ReadError(const std::string& text) {
  Sample s;
  const Engine::Status read = RecordReader::FromText(text, RecordOf(s));
  return read ? "no error" : read.error;
}

// The count is -(2^53 + 1), the first whole number of that sign that a double cannot hold, so a
// detour through floating point would show as a changed digit.
constexpr const char* kFilled =
    R"({"title":"ride","flag":false,"count":-9007199254740993,"shade":-1,"origin":{"x":1,"y":-2},)"
    R"("path":[{"x":3,"y":4},{"x":5,"y":6}],"tags":["a","é\"\\"],"table":{"keys":["z","a"],"values":[26,1]}})";

TEST(RecordFormat, WritesMembersInDeclarationOrderCompactly) {
  Sample s;
  s.title = "ride";
  s.flag = false;
  s.count = -9007199254740993;  // not representable as a double
  s.shade = Shade::Dark;
  s.origin = {1, -2};
  s.path = {{3, 4}, {5, 6}};
  s.tags = {"a", "é\"\\"};
  // Added as z then a, and written in that order: the dictionary keeps insertion order and does
  // not sort its keys.
  s.table.Add("z", 26);
  s.table.Add("a", 1);
  EXPECT_EQ(Write(s), kFilled);

  Sample fresh;
  // Defaults are written out in full; no member is dropped for being unchanged or empty.
  EXPECT_EQ(Write(fresh),
            R"({"title":"untitled","flag":true,"count":5,"shade":7,"origin":{"x":0,"y":0},)"
            R"("path":[],"tags":[],"table":{"keys":[],"values":[]}})");
}

TEST(RecordFormat, ReadingGivesBackWhatWasWritten) {
  Sample s = Read(kFilled);
  EXPECT_EQ(s.title, "ride");
  EXPECT_FALSE(s.flag);
  EXPECT_EQ(s.count, -9007199254740993);
  EXPECT_EQ(s.shade, Shade::Dark);
  EXPECT_EQ(s.origin.y, -2);
  ASSERT_EQ(s.path.size(), 2u);
  EXPECT_EQ(s.path[1].x, 5);
  EXPECT_EQ(s.tags[1], "é\"\\");
  EXPECT_EQ(s.table.Count(), 2u);
  EXPECT_EQ(*s.table.Find("z"), 26);
  EXPECT_EQ(Write(s), kFilled);
}

TEST(RecordFormat, ReadsByNameKeepingDefaultsAndIgnoringOthers) {
  // The members come in another order than declared, with unknown ones at both levels. origin is
  // filled in place, so x keeps its 0 while y becomes 9.
  Sample s = Read(R"({"unknown":[1,{"deep":true}],"origin":{"y":9,"z":1},"count":0,"title":"t"})");
  EXPECT_EQ(s.title, "t");
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.origin.x, 0);
  EXPECT_EQ(s.origin.y, 9);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.shade, Shade::Light);
  EXPECT_EQ(s.table.Count(), 0u);

  // A byte-order mark is tolerated on reading, though never written.
  EXPECT_EQ(Read("\xEF\xBB\xBF{\"title\":\"t\"}").title, "t");

  Sample empty = Read("{}");
  Sample fresh;
  EXPECT_EQ(Write(empty), Write(fresh));
}

TEST(RecordFormat, EveryValueIsCheckedAgainstItsField) {
  // The message starts with the path to the value, as in path[1] or table.values[0]. Whole-number
  // fields refuse 3.0 as well as 1.5, and both ends of the 32-bit and 64-bit ranges are tried with
  // the next number beyond. One below the 64-bit minimum fits no integer type of the parser and
  // becomes a double, hence its rounded form in the message.
  const struct {
    const char* text;
    const char* error;  // expected message, or "no error"
  } cases[] = {
      {R"({"flag":1})", "flag must be a boolean, not 1"},
      {R"({"flag":null})", "flag must be a boolean, not null"},
      {R"({"title":3})", "title must be a string, not 3"},
      {R"({"count":"5"})", "count must be a signed 64-bit integer, not a string"},
      {R"({"count":1e30})", "count must be a signed 64-bit integer, not 1e+30"},
      {R"({"count":3.0})", "count must be a signed 64-bit integer, not 3.0"},
      {R"({"count":9223372036854775807})", "no error"},
      {R"({"count":-9223372036854775808})", "no error"},
      {R"({"count":9223372036854775808})",
       "count must be a signed 64-bit integer, not 9223372036854775808"},
      {R"({"count":-9223372036854775809})",
       "count must be a signed 64-bit integer, not -9.223372036854776e+18"},
      {R"({"origin":{"x":2147483647}})", "no error"},
      {R"({"origin":{"x":-2147483648}})", "no error"},
      {R"({"origin":{"x":2147483648}})",
       "origin.x must be a signed 32-bit integer, not 2147483648"},
      {R"({"origin":{"y":-2147483649}})",
       "origin.y must be a signed 32-bit integer, not -2147483649"},
      {R"({"shade":127})", "no error"},
      {R"({"shade":128})", "shade holds 128, outside the range of Shade"},
      {R"({"shade":"Dark"})", "shade must be an integer, not a string"},
      {R"({"origin":[1,2]})", "origin must be an object, not an array"},
      {R"({"path":{}})", "path must be an array, not an object"},
      {R"({"path":[{"x":1},7]})", "path[1] must be an object, not 7"},
      {R"({"tags":["a",false]})", "tags[1] must be a string, not a boolean"},
      {R"({"table":{"keys":["a"],"values":[1.5]}})",
       "table.values[0] must be a signed 64-bit integer, not 1.5"},
      {"[]", "the text does not hold a JSON object"},
      {"\"text\"", "the text does not hold a JSON object"},
      {"null", "the text does not hold a JSON object"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.error) << c.text;
}

TEST(RecordFormat, TextThatIsNotOneJsonValueIsRefusedWithTheParserMessage) {
  // Besides plain syntax errors there are two broken UTF-8 strings, a byte that never occurs and a
  // lead byte without its continuation, and 1e400, which is too large for a double.
  const std::string bad[] = {"",
                             "not json",
                             "{\"title\":\"a\"} trailing",
                             "{\"title\":\"\xff\"}",
                             "{\"title\":\"\xc3\"}",
                             "{\"a\":1,}",
                             "{\"count\":1e400}"};
  for (const std::string& text : bad) {
    const std::string error = ReadError(text);
    EXPECT_NE(error.find("[json.exception."), std::string::npos) << text << " -> " << error;
  }
}

TEST(RecordFormat, LimitsHoldBeforeAnythingIsBuilt) {
  const auto nested = [](int depth) {
    // The outer object is one level, so depth - 1 arrays go inside it: 63 pairs of brackets reach
    // the limit of 64.
    return "{\"unknown\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_EQ(ReadError(nested(BoundedJson::kMaxDepth)), "no error");
  EXPECT_EQ(ReadError(nested(BoundedJson::kMaxDepth + 1)), "the text nests deeper than 64 levels");
  // These brackets are never closed and number fewer than 1048576, so neither the size limit nor a
  // parse error explains the refusal: depth is checked before the parser can complain.
  EXPECT_EQ(ReadError(std::string(1'000'000, '[')), "the text nests deeper than 64 levels");

  // Exactly 1 MiB is read; one byte more is refused.
  std::string text = "{\"title\":\"\"}";
  // Index 10 lies between the two quotes of the empty title. The frame takes 12 bytes, so 1048564
  // letters bring the text to the limit exactly.
  text.insert(10, BoundedJson::kMaxBytes - text.size(), 'x');
  EXPECT_EQ(ReadError(text), "no error");
  text.insert(10, "x");
  EXPECT_EQ(ReadError(text), "the text is larger than 1048576 bytes");
}

struct WithReal {
  float speed = 1;
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "speed", speed); }
};

TEST(RecordFormat, KindsARecordCannotStoreFailEveryPass) {
  WithReal r;
  // Writing names the field in quotes, while reading begins its message with the bare path, so the
  // two texts differ.
  EXPECT_EQ(RecordWriter::ToText(RecordOf(r)).error,
            "the field \"speed\" is of a kind a record cannot store");
  EXPECT_EQ(RecordReader::FromText(R"({"speed":2})", RecordOf(r)).error,
            "speed is of a kind a record cannot store");
  // Even when the member is absent: the record type itself is at fault.
  EXPECT_FALSE(RecordReader::FromText("{}", RecordOf(r)));
  // The failed reads, one of which offered a 2, left the default in place.
  EXPECT_EQ(r.speed, 1);
}

}  // namespace
}  // namespace Toolkit::Persistence
