/*
 * Fills fields from a JSON node, one visit call per field. Each visit finds its value through
 * Member, which also marks an object's member as read, then converts it or reports a fault to the
 * shared ReadContext. Records, lists and events open a nested reader on the inner node, with a
 * longer pointer and the same context, so faults at any depth land in one place. ReportUnknown
 * must come last, after Reserve and the field visits, because it reports whatever is still
 * unmarked.
 */
#include "engine/assets/detail/JsonFieldReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/AssetPath.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentCall.h"

namespace Engine {
namespace {

using Floats = std::array<float, 4>;

// The parser stores non-negative integers as unsigned, so values above the int64_t maximum are
// caught before the cast. That branch tests only `hi` because the callers pass a negative `lo`. A
// number written as 1.0 is a float to the parser and is refused.
bool ToInteger(const Json& j, int64_t lo, int64_t hi, int64_t& out, std::string& why) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) {
      why = "integer out of range";
      return false;
    }
    out = static_cast<int64_t>(u);
    return true;
  }
  if (!j.is_number_integer()) {
    why = "expected an integer";
    return false;
  }
  out = j.get<int64_t>();
  if (out < lo || out > hi) {
    why = "integer out of range";
    return false;
  }
  return true;
}

// Integers are accepted too, so 1 and 1.0 both read as a real. The limit lets callers narrow the
// result to float without leaving its range: 1e39 is refused for a float field but fits a double.
bool ToReal(const Json& j, double limit, double& out, std::string& why) {
  if (!j.is_number()) {
    why = "expected a number";
    return false;
  }
  out = j.get<double>();
  if (!std::isfinite(out) || std::abs(out) > limit) {
    why = "number out of range";
    return false;
  }
  return true;
}

// An array of `min` to `max` finite floats; returns how many, or 0.
std::size_t ToFloats(const Json& j, std::size_t min, std::size_t max, Floats& out) {
  // Zero can stand for failure because the converters here ask for at least two elements, so an
  // empty array is a fault as well.
  if (!j.is_array() || j.size() < min || j.size() > max) return 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    double d = 0;
    std::string ignored;
    if (!ToReal(j[i], std::numeric_limits<float>::max(), d, ignored)) return 0;
    out[i] = static_cast<float>(d);
  }
  return j.size();
}

// A converter for `Read`: an array of `min` to `max` finite floats, made into a T by `make`
// (which is also told how many there were).
template <class T, class Make>
auto FromFloats(std::size_t min, std::size_t max, const char* expected, Make make) {
  // Captured by value, since the returned lambda runs after this function's parameters are gone.
  return [=](const Json& j, T& out, std::string& why) {
    Floats f{};
    const std::size_t n = ToFloats(j, min, max, f);
    if (n == 0) {
      why = expected;
      return false;
    }
    out = make(f, n);
    return true;
  };
}

// [0, 0, 0, 0] (or nearly) names no rotation: normalising it would invent one.
bool IsZeroQuaternion(const Json& j) {
  // Anything but four numbers returns false, which leaves the ordinary converter to report the
  // wrong shape.
  if (!j.is_array() || j.size() != 4) return false;
  double sum = 0;
  for (const Json& e : j) {
    if (!e.is_number()) return false;
    sum += e.get<double>() * e.get<double>();
  }
  // The sum is the squared length, so this catches lengths below 1e-6: [0, 0, 0, 1e-7] sums to
  // 1e-14 and is refused.
  return sum < 1e-12;
}

std::string EnumNames(const EnumAccess& e) {
  std::string names;
  for (const EnumEntry& entry : e.entries) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace

// An object gets one unread flag per member; an array gets none, as its elements are not tracked.
// The node and context are held by reference and must outlive the reader.
JsonFieldReader::JsonFieldReader(const Json& node, std::string pointer, ReadContext& context)
    : node_(node),
      pointer_(std::move(pointer)),
      context_(context),
      read_(node.is_object() ? node.size() : 0, false) {}

const Json* JsonFieldReader::Member(std::string_view name) {
  if (node_.is_array()) {
    // The whole name must be a decimal index within the array: with three elements, "2" finds the
    // last, while "3" and "2x" find nothing.
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    return ec == std::errc() && end == name.data() + name.size() && index < node_.size()
               ? &node_[index]
               : nullptr;
  }
  const auto find = [this](std::string_view key) -> const Json* {
    // `i` counts members in file order and is the index into `read_`; ReportUnknown walks the node
    // the same way, so the flags line up.
    std::size_t i = 0;
    for (auto it = node_.begin(); it != node_.end(); ++it, ++i) {
      if (it.key() == key) {
        read_[i] = true;
        return &*it;
      }
    }
    return nullptr;
  };
  // The current name wins. If a file holds both names, the former one stays unmarked and is
  // reported as unknown.
  if (const Json* j = find(name)) return j;
  // A renamed field still reads files written before the rename.
  const char* former = fieldOptions().formerName;
  return former ? find(former) : nullptr;
}

// The look-up is made only for its side effect of marking the member; names absent from the file
// are ignored.
void JsonFieldReader::Reserve(std::initializer_list<std::string_view> members) {
  for (const std::string_view m : members) Member(m);
}

void JsonFieldReader::ReportUnknown(std::string_view typeName) {
  std::size_t i = 0;
  for (auto it = node_.begin(); it != node_.end(); ++it, ++i)
    if (!read_[i]) Fail(it.key(), "no such field in " + std::string(typeName));
}

std::string JsonFieldReader::PointerTo(std::string_view name) const {
  return pointer_ + JsonFile::PointerSegment(name);
}

void JsonFieldReader::Fail(std::string_view name, const std::string& message) {
  context_.Fail(PointerTo(name), message);
}

// Conversion works on a copy, so a fault part-way leaves the field with its earlier value. An
// absent member is not a fault and changes nothing.
template <class T, class Convert>
void JsonFieldReader::Read(const char* name, T& field, Convert convert) {
  const Json* j = Member(name);
  if (!j) return;
  std::string why;
  T value = field;
  if (convert(*j, value, why)) {
    field = value;
  } else {
    Fail(name, why);
  }
}

void JsonFieldReader::Visit(const char* name, bool& v) {
  Read(name, v, [](const Json& j, bool& out, std::string& why) {
    if (!j.is_boolean()) {
      why = "expected true or false";
      return false;
    }
    out = j.get<bool>();
    return true;
  });
}

// Read as 64 bits first and narrowed only once in range: 2147483648 is reported as out of range
// rather than wrapping.
void JsonFieldReader::Visit(const char* name, int32_t& v) {
  Read(name, v, [](const Json& j, int32_t& out, std::string& why) {
    int64_t i = 0;
    if (!ToInteger(j, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i,
                   why))
      return false;
    out = static_cast<int32_t>(i);
    return true;
  });
}

void JsonFieldReader::Visit(const char* name, int64_t& v) {
  Read(name, v, [](const Json& j, int64_t& out, std::string& why) {
    return ToInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                     out, why);
  });
}

void JsonFieldReader::Visit(const char* name, float& v) {
  Read(name, v, [](const Json& j, float& out, std::string& why) {
    double d = 0;
    if (!ToReal(j, std::numeric_limits<float>::max(), d, why)) return false;
    out = static_cast<float>(d);
    return true;
  });
}

void JsonFieldReader::Visit(const char* name, double& v) {
  Read(name, v, [](const Json& j, double& out, std::string& why) {
    return ToReal(j, std::numeric_limits<double>::max(), out, why);
  });
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
  Read(name, v, [](const Json& j, std::string& out, std::string& why) {
    if (!j.is_string()) {
      why = "expected a string";
      return false;
    }
    out = j.get<std::string>();
    return true;
  });
}

void JsonFieldReader::Visit(const char* name, glm::vec2& v) {
  Read(name, v, FromFloats<glm::vec2>(2, 2, "expected [x, y]", [](const Floats& f, std::size_t) {
         return glm::vec2(f[0], f[1]);
       }));
}

void JsonFieldReader::Visit(const char* name, glm::vec3& v) {
  Read(name, v, FromFloats<glm::vec3>(3, 3, "expected [x, y, z]", [](const Floats& f, std::size_t) {
         return glm::vec3(f[0], f[1], f[2]);
       }));
}

void JsonFieldReader::Visit(const char* name, glm::vec4& v) {
  Read(name, v,
       FromFloats<glm::vec4>(4, 4, "expected [x, y, z, w]", [](const Floats& f, std::size_t) {
         return glm::vec4(f[0], f[1], f[2], f[3]);
       }));
}

void JsonFieldReader::Visit(const char* name, glm::quat& v) {
  const auto read = FromFloats<glm::quat>(
      3, 4, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]",
      [](const Floats& f, std::size_t n) {
        // Three numbers are Euler angles, so [0, 90, 0] becomes about (0, 1.5708, 0) radians. Four
        // are a quaternion stored with w last, while glm's constructor takes w first, hence `f[3]`
        // in front.
        return n == 3 ? glm::quat(glm::radians(glm::vec3(f[0], f[1], f[2])))
                      : SafeNormalize(glm::quat(f[3], f[0], f[1], f[2]));
      });
  Read(name, v, [read](const Json& j, glm::quat& out, std::string& why) {
    if (IsZeroQuaternion(j)) {
      why = "a quaternion [x, y, z, w] of zero length is no rotation";
      return false;
    }
    return read(j, out, why);
  });
}

void JsonFieldReader::Visit(const char* name, Color& v) {
  Read(name, v,
       FromFloats<Color>(3, 4, "expected a colour [r, g, b] or [r, g, b, a]",
                         [](const Floats& f, std::size_t n) {
                           // Alpha is optional and defaults to opaque: [1, 0, 0] gives (1, 0, 0,
                           // 1).
                           return Color{f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
                         }));
}

// The field is reached only through `e.set`, so this does not go through Read. Names must match
// exactly, and a fault lists the accepted ones and leaves the field alone.
void JsonFieldReader::VisitEnum(const char* name, const EnumAccess& e) {
  const Json* j = Member(name);
  if (!j) return;
  if (!j->is_string()) {
    Fail(name, "expected a name of " + std::string(e.typeName) + " (one of " + EnumNames(e) + ")");
    return;
  }
  const auto& text = j->get_ref<const std::string&>();
  for (const EnumEntry& entry : e.entries) {
    if (entry.name == text) {
      e.set(e.field, entry.value);
      return;
    }
  }
  Fail(name, "unknown value " + AssetPath::Quote(text) + " of " + std::string(e.typeName) +
                 " (one of " + EnumNames(e) + ")");
}

// An explicit null clears the handle, whereas an absent member, a wrong type or a failed look-up
// leaves it as it was.
void JsonFieldReader::VisitHandle(const char* name, HandleBase& handle, const TypeInfo& target) {
  const Json* j = Member(name);
  if (!j) return;
  if (j->is_null()) {
    handle = {};
    return;
  }
  if (!j->is_string()) {
    Fail(name, "expected a reference (\"#id\", \"#id:Type\", \"@path\" or \"@path:Type\") or null");
    return;
  }
  if (const Result<Object*> found = context_.Resolve(j->get_ref<const std::string&>(), target)) {
    handle = found.value->Handle();
  } else {
    Fail(name, found.error);
  }
}

void JsonFieldReader::VisitRecord(const char* name, const RecordAccess& r) {
  const Json* j = Member(name);
  if (!j) return;
  if (!j->is_object()) {
    Fail(name, "expected an object");
    return;
  }
  // The nested reader has its own read flags, so unknown members are reported against the record's
  // type. A fault in field "b" of record "a" has a pointer ending in "/a/b".
  JsonFieldReader fields(*j, PointerTo(name), context_);
  r.reflect(r.record, fields);
  fields.ReportUnknown(r.typeName);
}

void JsonFieldReader::VisitList(const char* name, const ListAccess& l) {
  const Json* j = Member(name);
  if (!j) return;
  if (!j->is_array()) {
    Fail(name, "expected an array");
    return;
  }
  // Elements start from their defaults, not from whatever the list held before.
  l.resize(l.list, 0);
  // Sized before the loop, so each element exists when it is visited, and its index matches its
  // place in the array.
  l.resize(l.list, j->size());
  JsonFieldReader elements(*j, PointerTo(name), context_);
  // Elements go by their decimal index, which Member turns back into a number; a fault in the
  // third has a pointer ending in "/2".
  for (std::size_t i = 0; i < j->size(); ++i)
    l.element(l.list, i, std::to_string(i).c_str(), elements);
}

void JsonFieldReader::Reject(const char* name, std::string_view message) {
  Fail(name, std::string(message));
}

void JsonFieldReader::VisitEvent(const char* name, const EventAccess& e) {
  const Json* j = Member(name);
  if (!j) return;
  if (!j->is_array()) {
    Fail(name, "expected an array of listeners");
    return;
  }
  // Replaces earlier listeners with default ones, one per element, so none of their old fields
  // survive.
  e.calls->assign(j->size(), PersistentCall{});
  JsonFieldReader elements(*j, PointerTo(name), context_);
  for (std::size_t i = 0; i < j->size(); ++i) {
    const std::string index = std::to_string(i);
    // Comparing the count before and after shows whether this listener's own fields had a fault,
    // even though the context is shared by the whole load.
    const std::size_t before = context_.FaultCount();
    Field(elements, index.c_str(), (*e.calls)[i]);
    // A listener is checked against its method once its own fields are sound.
    if (context_.FaultCount() != before) continue;
    if (const auto found = (*e.calls)[i].Resolve(e.args); !found) elements.Fail(index, found.error);
  }
}

}  // namespace Engine
