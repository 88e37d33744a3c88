#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "toolkit/persistence/RecordVisitor.h"

namespace Toolkit::Persistence {

/// Fills a freshly constructed record from the record file's JSON, by member name: a member
/// overwrites the field of the same name, absent members leave the field as constructed, other
/// members are ignored and order does not matter. Every value is checked against its field (JSON
/// type, integer range, enumeration range); the first mismatch fails the read, naming the member,
/// e.g. "inventory.values[1] must be a signed 64-bit integer, not 1e+30". A failed read leaves the
/// record part-filled: callers drop it.
class RecordReader final : public RecordVisitor {
 public:
  /// Reads `object` (a JSON object) into `record`.
  static Engine::Status FromJson(const nlohmann::ordered_json& object,
                                 const Engine::RecordAccess& record);
  /// Parses `text` within the limits of `BoundedJson`, then reads it; text that does not hold a
  /// JSON object fails.
  static Engine::Status FromText(std::string_view text, const Engine::RecordAccess& record);

 private:
  explicit RecordReader(const nlohmann::ordered_json& object)
      : RecordVisitor(Pass::Read), scope_(&object) {}

  using RecordVisitor::Visit;  // the kinds no record stores
  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int32_t& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, std::string& v) override;
  void VisitEnum(const char* name, const Engine::EnumAccess& e) override;
  void VisitRecord(const char* name, const Engine::RecordAccess& r) override;
  void VisitList(const char* name, const Engine::ListAccess& l) override;

  /// The value for the field `name`: the pending list element, else the member of that name in
  /// the current object, else null (also once the read has failed).
  const nlohmann::ordered_json* Take(const char* name);
  /// The integer `j` holds within [lo, hi]; none, with the read failed, otherwise.
  std::optional<int64_t> Integer(const nlohmann::ordered_json& j, const char* name, int64_t lo,
                                 int64_t hi, const char* what);
  /// `ok`; when false, fails the read: the member `name` must be `what`, not what `j` is.
  bool Expect(bool ok, const char* name, const char* what, const nlohmann::ordered_json& j);
  std::string Where(const char* name) const;
  void Unsupported(const char* name) override;

  const nlohmann::ordered_json* scope_;
  const nlohmann::ordered_json* element_ = nullptr;
  std::string path_;  // of the current object or element, for messages
};

}  // namespace Toolkit::Persistence
