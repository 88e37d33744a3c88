/*
 * Appends JSON text directly to a string while reflection visits the record, without building a
 * document first. Begin writes the comma and member name due before a value, guided by two flags
 * about the enclosing object or array, which Nested switches on entry and exit. WriteText adds the
 * outer braces and decides at the end whether the text counts. Only when a string value held
 * ill-formed UTF-8 is the text parsed again, to find dictionary keys that the replacement made
 * equal.
 */
#include "toolkit/persistence/RecordWriter.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "toolkit/persistence/JsonString.h"

namespace Toolkit::Persistence {
namespace {

using Json = nlohmann::ordered_json;

// Whether some dictionary (an object of a "keys" and a "values" list) holds a key twice.
bool HasRepeatedKey(const Json& j) {
  if (!j.is_structured()) return false;  // a plain value iterates over itself
  if (j.is_object()) {
    const auto keys = j.find("keys");
    if (j.size() == 2 && keys != j.end() && keys->is_array() && j.contains("values")) {
      // Sorts a copy so that equal keys become neighbours: "b", "a", "b" turns into "a", "b", "b".
      std::vector<Json> sorted(keys->begin(), keys->end());
      std::sort(sorted.begin(), sorted.end());
      if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return true;
    }
  }
  // Goes on into every member or element, since a dictionary's values may hold further
  // dictionaries.
  return std::any_of(j.begin(), j.end(), HasRepeatedKey);
}

// Keys that differed only in ill-formed bytes are equal once those are replaced, and the reader
// refuses a dictionary holding a key twice: such a text must not replace a readable file.
Engine::Status CheckReplacedText(const std::string& text) {
  // Parsing the finished text compares the keys as the reader will see them. A key of the single
  // byte 0xFF and one of 0xFE differ in memory, but both are written as U+FFFD.
  if (HasRepeatedKey(Json::parse(text)))
    return Engine::Status::Fail(
        "The record is not saved: with ill-formed UTF-8 replaced by "
        "U+FFFD, two keys of a dictionary are equal");
  Engine::Log::Warning(
      "A string of the record held ill-formed UTF-8; it was saved with U+FFFD "
      "in place of each bad sequence");
  return Engine::Status::Ok();
}

}  // namespace

Engine::Result<std::string> RecordWriter::ToText(const Engine::RecordAccess& record) {
  Engine::Result<std::string> text;
  if (Engine::Status written = WriteText(record, text.value); !written)
    return Engine::Result<std::string>::Fail(std::move(written.error));
  return text;
}

Engine::Status RecordWriter::WriteText(const Engine::RecordAccess& record, std::string& text) {
  text.clear();
  RecordWriter writer(text);
  text += '{';
  record.reflect(record.record, writer);
  text += '}';
  // The pass's own fault comes first; only a text from a pass without one is worth parsing again.
  if (writer.failed()) return writer.Outcome();
  return writer.replacedUtf8_ ? CheckReplacedText(text) : Engine::Status::Ok();
}

// Fields a = 1 and b = true give "a":1,"b":true, with the comma written by the second call. Inside
// an array the name is ignored.
void RecordWriter::Begin(const char* name) {
  if (!first_) out_ += ',';
  first_ = false;
  if (inArray_) return;
  AppendJsonString(out_, name);
  out_ += ':';
}

void RecordWriter::Visit(const char* name, bool& v) {
  Begin(name);
  out_ += v ? "true" : "false";
}

void RecordWriter::Visit(const char* name, int32_t& v) { Integer(name, v); }

void RecordWriter::Visit(const char* name, int64_t& v) { Integer(name, v); }

void RecordWriter::Visit(const char* name, std::string& v) {
  Begin(name);
  // Once set, the flag stays set for the whole pass, so one bad string anywhere is enough to cause
  // the check.
  if (!AppendJsonString(out_, v)) replacedUtf8_ = true;
}

void RecordWriter::VisitEnum(const char* name, const Engine::EnumAccess& e) {
  Integer(name, e.get(e.field));
}

void RecordWriter::VisitRecord(const char* name, const Engine::RecordAccess& r) {
  Nested(name, '{', '}', false, [&] { r.reflect(r.record, *this); });
}

void RecordWriter::VisitList(const char* name, const Engine::ListAccess& l) {
  Nested(name, '[', ']', true, [&] {
    const std::size_t n = l.size(l.list);
    for (std::size_t i = 0; i < n; ++i) l.element(l.list, i, "", *this);
  });
}

template <class Body>
void RecordWriter::Nested(const char* name, char open, char close, bool array, Body body) {
  // Begin has to run before the flags change, because the separator and name belong to the outer
  // container.
  Begin(name);
  out_ += open;
  const bool outerInArray = inArray_;
  first_ = true;
  inArray_ = array;
  body();
  // The container just written is itself a value of the outer one, so the next value there needs a
  // comma. An empty inner list leaves the flag true, and without this line [[],5] would come out
  // as [[]5].
  first_ = false;
  inArray_ = outerInArray;
  out_ += close;
}

void RecordWriter::Integer(const char* name, int64_t v) {
  Begin(name);
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
  // to_chars writes no terminator, hence the append up to `end`.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out_.append(digits, end);
}

}  // namespace Toolkit::Persistence
