#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/detail/JsonFile.h"
#include "engine/assets/detail/ReadContext.h"
#include "engine/reflect/FieldVisitor.h"

namespace Engine {

/// Reads authored fields from one JSON object (or, for list elements, one array). A field that is
/// absent keeps its default; a member present with the wrong JSON type, an unknown enumeration
/// value or a bad reference is a fault at that member's JSON pointer.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const Json& node, std::string pointer, ReadContext& context);

  /// Marks members the loader itself reads ("type", "id", ...) so they are not fields.
  void Reserve(std::initializer_list<std::string_view> members);
  /// Reports every member that no field claimed, as not a field of `typeName`.
  void ReportUnknown(std::string_view typeName);

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int32_t& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, glm::vec2& v) override;
  void Visit(const char* name, glm::vec3& v) override;
  void Visit(const char* name, glm::vec4& v) override;
  void Visit(const char* name, glm::quat& v) override;
  void Visit(const char* name, Color& v) override;
  void VisitEnum(const char* name, const EnumAccess& e) override;
  void VisitHandle(const char* name, HandleBase& handle, const TypeInfo& target) override;
  void VisitRecord(const char* name, const RecordAccess& r) override;
  void VisitList(const char* name, const ListAccess& l) override;
  void VisitEvent(const char* name, const EventAccess& e) override;
  /// A value its type refuses is a fault at that member.
  void Reject(const char* name, std::string_view message) override;

 private:
  /// The member (or element, when reading an array) named `name`, marked as read; null if absent.
  const Json* Member(std::string_view name);
  /// Reads the member with `convert` (which returns false and sets its message on a fault).
  template <class T, class Convert>
  void Read(const char* name, T& field, Convert convert);
  std::string PointerTo(std::string_view name) const;
  void Fail(std::string_view name, const std::string& message);

  const Json& node_;
  std::string pointer_;
  ReadContext& context_;
  std::vector<bool> read_;  // per member of an object, in file order
};

}  // namespace Engine
