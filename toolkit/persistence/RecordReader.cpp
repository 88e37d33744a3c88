/*
 * Fills a record by letting its reflect function visit each field while the matching JSON value is
 * looked up. Each visit gets its value from Take, checks it and only then assigns it, except for
 * enumerations, which are checked by reading them back. The reader keeps its place in the object
 * being read, a list element waiting to be taken, and a path for messages; nested records and
 * lists set these and put them back. The first fault is kept in the base class, and from then on
 * Take returns null, so later visits assign nothing.
 */
#include "toolkit/persistence/RecordReader.h"

#include <limits>
#include <utility>

#include "toolkit/persistence/BoundedJson.h"

namespace Toolkit::Persistence {
namespace {

using Json = nlohmann::ordered_json;

// A number is shown with its value because it may be of the right type but out of range. For the
// rest the kind is enough, which keeps long strings and nested content out of the log.
std::string Describe(const Json& j) {
  if (j.is_number()) return j.dump();
  if (j.is_string()) return "a string";
  if (j.is_object()) return "an object";
  if (j.is_array()) return "an array";
  if (j.is_boolean()) return "a boolean";
  return "null";
}

// Sets the path for the duration of a nested object or element.
class PathScope {
 public:
  // The inner path is passed by value and complete before the exchange, so it may be built from
  // the very string it replaces.
  PathScope(std::string& path, std::string inner)
      : path_(path), outer_(std::exchange(path, std::move(inner))) {}
  ~PathScope() { path_ = std::move(outer_); }
  // A copy would put the outer path back a second time, perhaps while another scope is in force.
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  std::string& path_;
  std::string outer_;
};

}  // namespace

// The reader keeps pointers into `object`, which must therefore stay alive and unchanged until
// reflect returns.
Engine::Status RecordReader::FromJson(const Json& object, const Engine::RecordAccess& record) {
  RecordReader reader(object);
  record.reflect(record.record, reader);
  return reader.Outcome();
}

Engine::Status RecordReader::FromText(std::string_view text, const Engine::RecordAccess& record) {
  const Engine::Result<Json> document = BoundedJson::Parse(text);
  if (!document) return Engine::Status::Fail(document.error);
  // Lookup by name in an array or a number finds nothing, so without this test such a text could
  // pass as a record with all its members absent.
  if (!document.value.is_object())
    return Engine::Status::Fail("the text does not hold a JSON object");
  return FromJson(document.value, record);
}

const Json* RecordReader::Take(const char* name) {
  if (failed()) return nullptr;
  // An element serves one visit only. If it is an object, VisitRecord takes it here, and the
  // fields inside must then be looked up by name instead of getting the same element again.
  if (element_) return std::exchange(element_, nullptr);
  auto it = scope_->find(name);
  // A renamed field still reads records saved before the rename.
  if (it == scope_->end() && fieldOptions().formerName)
    it = scope_->find(fieldOptions().formerName);
  // Null means the member is absent and the field keeps its value. A member holding a JSON null is
  // returned as a value and fails the type check.
  return it == scope_->end() ? nullptr : &*it;
}

void RecordReader::Visit(const char* name, bool& v) {
  if (const Json* j = Take(name); j && Expect(j->is_boolean(), name, "a boolean", *j))
    v = j->get<bool>();
}

void RecordReader::Visit(const char* name, int32_t& v) {
  using L = std::numeric_limits<int32_t>;
  if (const Json* j = Take(name))
    if (const auto i = Integer(*j, name, L::min(), L::max(), "a signed 32-bit integer"))
      v = static_cast<int32_t>(*i);
}

void RecordReader::Visit(const char* name, int64_t& v) {
  using L = std::numeric_limits<int64_t>;
  if (const Json* j = Take(name))
    if (const auto i = Integer(*j, name, L::min(), L::max(), "a signed 64-bit integer")) v = *i;
}

void RecordReader::Visit(const char* name, std::string& v) {
  if (const Json* j = Take(name); j && Expect(j->is_string(), name, "a string", *j))
    v = j->get_ref<const Json::string_t&>();
}

void RecordReader::VisitEnum(const char* name, const Engine::EnumAccess& e) {
  using L = std::numeric_limits<int64_t>;
  const Json* j = Take(name);
  if (!j) return;
  const auto value = Integer(*j, name, L::min(), L::max(), "an integer");
  if (!value) return;
  // Whatever the enumeration's width, a value it cannot hold does not come back unchanged.
  e.set(e.field, *value);
  // If set narrows to an unsigned byte, for example, 300 comes back as 44 and the read fails. The
  // field has been changed by then.
  if (e.get(e.field) != *value) {
    Fail(Where(name) + " holds " + std::to_string(*value) + ", outside the range of " +
         std::string(e.typeName));
  }
}

void RecordReader::VisitRecord(const char* name, const Engine::RecordAccess& r) {
  const Json* j = Take(name);
  if (!j || !Expect(j->is_object(), name, "an object", *j)) return;
  const Json* parent = std::exchange(scope_, j);
  {
    const PathScope scope(path_, Where(name));
    r.reflect(r.record, *this);
  }
  scope_ = parent;
}

void RecordReader::VisitList(const char* name, const Engine::ListAccess& l) {
  const Json* j = Take(name);
  if (!j || !Expect(j->is_array(), name, "an array", *j)) return;
  const PathScope list(path_, Where(name));
  // The list takes the array's length first, so entries from the constructor are overwritten or
  // cut off, not added to.
  l.resize(l.list, j->size());
  for (std::size_t i = 0; i < j->size() && !failed(); ++i) {
    // For "inventory.values" this gives "inventory.values[1]" at index 1. The scope ends with each
    // turn, so indices do not pile up.
    const PathScope item(path_, path_ + "[" + std::to_string(i) + "]");
    element_ = &(*j)[i];
    l.element(l.list, i, "", *this);
  }
  // Drops an element no visit has taken, so that it cannot be handed to the next field.
  element_ = nullptr;
}

std::optional<int64_t> RecordReader::Integer(const Json& j, const char* name, int64_t lo,
                                             int64_t hi, const char* what) {
  // The unsigned test must come first, because is_number_integer is true for unsigned values too.
  // Comparing as unsigned stops 18446744073709551615 from turning into -1 and passing. This branch
  // does not look at `lo`, so it relies on `lo` being at most 0 and `hi` not being negative. A
  // float such as 1.0 matches neither branch and is refused.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u <= static_cast<uint64_t>(hi)) return static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    const auto i = j.get<int64_t>();
    if (i >= lo && i <= hi) return i;
  }
  Expect(false, name, what, j);
  return std::nullopt;
}

bool RecordReader::Expect(bool ok, const char* name, const char* what, const Json& j) {
  if (!ok) Fail(Where(name) + " must be " + what + ", not " + Describe(j));
  return ok;
}

// List elements are visited with an empty name, as the path already ends in their index. Otherwise
// "inventory" and "size" give "inventory.size".
std::string RecordReader::Where(const char* name) const {
  if (!*name) return path_;
  return path_.empty() ? std::string(name) : path_ + "." + name;
}

// These kinds never go through Take, so such a field fails the read even if the JSON has no member
// for it.
void RecordReader::Unsupported(const char* name) {
  Fail(Where(name) + " is of a kind a record cannot store");
}

}  // namespace Toolkit::Persistence
