#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "toolkit/persistence/RecordVisitor.h"

namespace Toolkit::Persistence {

/// Turns a record into the record file's JSON: one member per stored field, named as the field,
/// in declaration order with base fields first; nested records as objects, lists as arrays,
/// enumerations as their integer value. Holds booleans, 32- and 64-bit integers, strings,
/// enumerations, records and lists; any other kind of field throws std::logic_error.
class RecordWriter final : public RecordVisitor {
 public:
  /// The record as a JSON object.
  static nlohmann::ordered_json ToJson(const Engine::RecordAccess& record);
  /// The record as compact JSON text (no whitespace between tokens), UTF-8 without a mark.
  static std::string ToText(const Engine::RecordAccess& record);

 private:
  explicit RecordWriter(nlohmann::ordered_json& root)
      : RecordVisitor(Pass::Write), target_(&root) {}

  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int32_t& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  void Visit(const char* name, float&) override { Unsupported(name); }
  void Visit(const char* name, double&) override { Unsupported(name); }
  void Visit(const char* name, std::string& v) override { Put(name, v); }
  void Visit(const char* name, glm::vec2&) override { Unsupported(name); }
  void Visit(const char* name, glm::vec3&) override { Unsupported(name); }
  void Visit(const char* name, glm::vec4&) override { Unsupported(name); }
  void Visit(const char* name, glm::quat&) override { Unsupported(name); }
  void Visit(const char* name, Engine::Color&) override { Unsupported(name); }
  void VisitEnum(const char* name, const Engine::EnumAccess& e) override;
  void VisitHandle(const char* name, Engine::HandleBase&, const Engine::TypeInfo&) override {
    Unsupported(name);
  }
  void VisitRecord(const char* name, const Engine::RecordAccess& r) override;
  void VisitList(const char* name, const Engine::ListAccess& l) override;
  void VisitEvent(const char* name, const Engine::EventAccess&) override { Unsupported(name); }

  /// Adds a member to the object being written, or an element to the array; returns it.
  nlohmann::ordered_json& Put(const char* name, nlohmann::ordered_json value);
  [[noreturn]] static void Unsupported(const char* name);

  nlohmann::ordered_json* target_;
};

}  // namespace Toolkit::Persistence
