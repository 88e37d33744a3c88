#pragma once
#include <string>

#include "toolkit/persistence/RecordVisitor.h"

namespace Toolkit::Persistence {

/// Turns a record into the record file's text: compact JSON (no whitespace between tokens), UTF-8
/// without a mark, one member per stored field, named as the field, in declaration order with base
/// fields first; nested records as objects, lists as arrays, enumerations as their integer value.
/// Holds booleans, 32- and 64-bit integers, strings, enumerations, records and lists; any other
/// kind of field fails the write. Strings are escaped by `AppendJsonString`: ill-formed UTF-8 is
/// written as U+FFFD, with a warning logged, so that such a string neither stops the save nor
/// makes the file unreadable; only when that replacement makes two keys of a dictionary equal (a
/// file the reader would refuse) does the write fail instead.
class RecordWriter final : public RecordVisitor {
 public:
  /// The record as text.
  static Engine::Result<std::string> ToText(const Engine::RecordAccess& record);
  /// Writes the record as text into `text`, replacing its content and reusing its capacity; on a
  /// failure `text` holds nothing to keep.
  static Engine::Status WriteText(const Engine::RecordAccess& record, std::string& text);

 private:
  explicit RecordWriter(std::string& out) : RecordVisitor(Pass::Write), out_(out) {}

  using RecordVisitor::Visit;  // the kinds no record stores
  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int32_t& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, std::string& v) override;
  void VisitEnum(const char* name, const Engine::EnumAccess& e) override;
  void VisitRecord(const char* name, const Engine::RecordAccess& r) override;
  void VisitList(const char* name, const Engine::ListAccess& l) override;

  /// Starts the next value: the separator, then the member name unless inside an array.
  void Begin(const char* name);
  void Integer(const char* name, int64_t v);
  /// Writes an object or array between `open` and `close`, its values written by `body`.
  template <class Body>
  void Nested(const char* name, char open, char close, bool array, Body body);

  std::string& out_;
  bool first_ = true;  // no value yet in the current object or array
  bool inArray_ = false;
  bool replacedUtf8_ = false;
};

}  // namespace Toolkit::Persistence
