/*
 * Exercises SerializableDictionary on its own, through a write and read of record text, and
 * through a field copy between assets. Entries turns a table into a list of pairs, so each
 * comparison checks the order as well as the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldCopier.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Toolkit::Persistence {
namespace {

using Table = SerializableDictionary<std::string, int64_t>;

struct Holder {
  Table table;
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "table", table); }
};

std::vector<std::pair<std::string, int64_t>> Entries(const Table& t) {
  return {t.begin(), t.end()};
}

TEST(SerializableDictionary, EnumeratesInFirstAddedOrder) {
  Table t;
  EXPECT_TRUE(t.Add("m", 1));
  EXPECT_TRUE(t.Add("c", 2));
  EXPECT_FALSE(t.Add("m", 5));  // an existing key is refused and unchanged
  t.Set("x", 3);
  t.Set("c", 20);  // overwriting keeps the position
  t["a"] += 4;     // created with the default first
  EXPECT_EQ(Entries(t), (std::vector<std::pair<std::string, int64_t>>{
                            {"m", 1}, {"c", 20}, {"x", 3}, {"a", 4}}));
  EXPECT_TRUE(t.ContainsKey("x"));
  EXPECT_EQ(t.Find("nope"), nullptr);
}

TEST(SerializableDictionary, SurvivesAWriteAndReadInTheSameOrder) {
  Holder h;
  // 37 and 50 share no factor, so the 50 keys are distinct, and they arrive unsorted: k0, k37,
  // k24, k11 and so on. A table that sorted its keys would fail the comparison.
  for (int i = 0; i < 50; ++i) h.table.Add("k" + std::to_string((i * 37) % 50), i);
  const std::string text = RecordWriter::ToText(RecordOf(h)).value;
  Holder back;
  ASSERT_TRUE(RecordReader::FromText(text, RecordOf(back)));
  EXPECT_EQ(Entries(back.table), Entries(h.table));
  // The lists were a stale image until the write refreshed them.
  EXPECT_EQ(h.table.keys.size(), 50u);
}

// A list absent from the text counts as empty, hence "0 keys" in the second case. In the third,
// the index in the message is zero-based and names the repeat: the second "a" is key 2.
TEST(SerializableDictionary, InconsistentListsFailTheRead) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"table":{"keys":["a","b"],"values":[1]}})",
       "there are 2 keys and 1 values after deserialization. Make sure that both key and value "
       "types are serializable."},
      {R"({"table":{"values":[1]}})",
       "there are 0 keys and 1 values after deserialization. Make sure that both key and value "
       "types are serializable."},
      {R"({"table":{"keys":["a","b","a"],"values":[1,2,3]}})",
       "an item with the same key has already been added (key 2 after deserialization)"},
  };
  for (const auto& c : cases) {
    Holder h;
    EXPECT_EQ(RecordReader::FromText(c.text, RecordOf(h)).error, c.error) << c.text;
  }
}

class TableAsset : public Engine::DataAsset {
  AIRTURN_OBJECT(TableAsset, Engine::DataAsset)
 public:
  Table table;
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "table", table);
  }
};

TEST(SerializableDictionary, OtherVisitorsSeeTheDictionaryAndChangeIt) {
  TableAsset source, copy;
  source.table.Add("b", 2);
  source.table.Add("a", 1);
  // The copy must replace the table and not merge into it: "stale" has to go, leaving b and a in
  // the order of the source.
  copy.table.Add("stale", 9);
  const Engine::FieldCopier::Remap none;
  Engine::FieldCopier(none).Copy(source, copy);
  EXPECT_EQ(Entries(copy.table), Entries(source.table));
}

}  // namespace
}  // namespace Toolkit::Persistence
