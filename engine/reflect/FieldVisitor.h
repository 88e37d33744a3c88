#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/reflect/Color.h"
#include "engine/reflect/FieldOptions.h"
#include "engine/reflect/Handle.h"
#include "engine/reflect/Value.h"

namespace Engine {

struct TypeInfo;
struct PersistentCall;  // engine/core/PersistentCall.h
class FieldVisitor;

/// One named value of an enumeration, as written in asset files.
struct EnumEntry {
  std::string_view name;
  int64_t value;
};

/// A field of enumeration type, seen through its integer value and its name table.
struct EnumAccess {
  void* field;
  int64_t (*get)(const void* field);
  void (*set)(void* field, int64_t value);
  std::span<const EnumEntry> entries;
  std::string_view typeName;
};

/// A nested plain record (a struct with a `Reflect(FieldVisitor&)` member).
struct RecordAccess {
  void* record;
  void (*reflect)(void* record, FieldVisitor& v);
  std::string_view typeName;
};

/// An ordered list (`std::vector`) of any supported field kind.
struct ListAccess {
  void* list;
  std::size_t (*size)(const void* list);
  void (*resize)(void* list, std::size_t n);
  /// Visits element `i` as a field named `name`.
  void (*element)(void* list, std::size_t i, const char* name, FieldVisitor& v);
};

/// An event list's authored listeners, with the kinds of the arguments the event passes.
struct EventAccess {
  std::vector<PersistentCall>* calls;
  std::span<const ValueKind> args;
};

/// Visits the authored fields of an object or record. One declaration per type
/// (`Reflect(FieldVisitor&)`) serves loading, cloning, the record file and the inspector; each of
/// those is one visitor.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, bool& v) = 0;
  virtual void Visit(const char* name, int32_t& v) = 0;
  virtual void Visit(const char* name, int64_t& v) = 0;
  virtual void Visit(const char* name, float& v) = 0;
  virtual void Visit(const char* name, double& v) = 0;
  virtual void Visit(const char* name, std::string& v) = 0;
  virtual void Visit(const char* name, glm::vec2& v) = 0;
  virtual void Visit(const char* name, glm::vec3& v) = 0;
  virtual void Visit(const char* name, glm::vec4& v) = 0;
  virtual void Visit(const char* name, glm::quat& v) = 0;
  virtual void Visit(const char* name, Color& v) = 0;
  virtual void VisitEnum(const char* name, const EnumAccess& e) = 0;
  /// A handle to an engine object whose type must be `target` or derive from it.
  virtual void VisitHandle(const char* name, HandleBase& handle, const TypeInfo& target) = 0;
  virtual void VisitRecord(const char* name, const RecordAccess& r) = 0;
  virtual void VisitList(const char* name, const ListAccess& l) = 0;
  virtual void VisitEvent(const char* name, const EventAccess& e) = 0;

  /// Called from a `Reflect` body, after its fields, when the field `name` holds a value the
  /// type cannot work with (a layer out of range, a negative size...): the asset loader refuses
  /// the file with `message` at that member. Other visitors ignore it, and so does a setter,
  /// which keeps its value valid by itself.
  virtual void Reject(const char* name, std::string_view message) {
    (void)name;
    (void)message;
  }

  /// The options of the field being visited (the defaults when it declared none); valid while
  /// its Visit call runs, up to the first nested field.
  const FieldOptions& fieldOptions() const { return *options_; }
  /// Set by `Field` around each visit.
  void SetFieldOptions(const FieldOptions* options) { options_ = options ? options : &kNoOptions; }

 private:
  static inline const FieldOptions kNoOptions{};
  const FieldOptions* options_ = &kNoOptions;
};

}  // namespace Engine
