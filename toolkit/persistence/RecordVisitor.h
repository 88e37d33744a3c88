#pragma once
#include <string>

#include "engine/core/Status.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeName.h"

namespace Toolkit::Persistence {

/// Base of the record file's writer and reader. A record holds booleans, integers, strings,
/// enumerations, records and lists; a field of any other kind fails the pass like a value that
/// does not fit. A pass keeps its first fault and reads or writes nothing after it. Types that keep
/// a storage image of their content (`SerializableDictionary`) ask which way the pass goes, to
/// refresh the image before writing and rebuild from it after reading, and report their own
/// faults to it.
class RecordVisitor : public Engine::FieldVisitor {
 public:
  enum class Pass { Write, Read };

  Pass pass() const { return pass_; }
  /// `v` when it is a record visitor, else null.
  static RecordVisitor* Of(Engine::FieldVisitor& v) { return dynamic_cast<RecordVisitor*>(&v); }

  /// Fails the pass with `message`, unless it failed already (the first fault is the one named).
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  bool failed() const { return !error_.empty(); }

 protected:
  explicit RecordVisitor(Pass pass) : pass_(pass) {}

  void Visit(const char* name, float&) override { Unsupported(name); }
  void Visit(const char* name, double&) override { Unsupported(name); }
  void Visit(const char* name, glm::vec2&) override { Unsupported(name); }
  void Visit(const char* name, glm::vec3&) override { Unsupported(name); }
  void Visit(const char* name, glm::vec4&) override { Unsupported(name); }
  void Visit(const char* name, glm::quat&) override { Unsupported(name); }
  void Visit(const char* name, Engine::Color&) override { Unsupported(name); }
  void VisitHandle(const char* name, Engine::HandleBase&, const Engine::TypeInfo&) override {
    Unsupported(name);
  }
  void VisitEvent(const char* name, const Engine::EventAccess&) override { Unsupported(name); }

  /// Fails the pass, naming the field of a kind no record stores.
  virtual void Unsupported(const char* name) {
    Fail(std::string("the field \"") + name + "\" is of a kind a record cannot store");
  }
  /// How the pass ended.
  Engine::Status Outcome() const {
    return error_.empty() ? Engine::Status::Ok() : Engine::Status::Fail(error_);
  }

 private:
  Pass pass_;
  std::string error_;
};

/// A plain record (a type with `void Reflect(FieldVisitor&)`) as the reflection visitors see it.
template <class T>
Engine::RecordAccess RecordOf(T& record) {
  return Engine::RecordAccess{
      &record, [](void* r, Engine::FieldVisitor& v) { static_cast<T*>(r)->Reflect(v); },
      Engine::ShortName(Engine::TypeName<T>())};
}

}  // namespace Toolkit::Persistence
