#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeName.h"

namespace Toolkit::Persistence {

/// Base of the record file's writer and reader. A record holds booleans, integers, strings,
/// enumerations, records and lists; every other kind of field is a programming error, thrown as
/// std::logic_error. Types that keep a storage image of their content (`SerializableDictionary`)
/// ask which way the pass goes, to refresh the image before writing and rebuild from it after
/// reading.
class RecordVisitor : public Engine::FieldVisitor {
 public:
  enum class Pass { Write, Read };

  Pass pass() const { return pass_; }
  /// The pass of `v` when it is a record visitor; none for every other visitor.
  static std::optional<Pass> PassOf(const Engine::FieldVisitor& v) {
    const auto* r = dynamic_cast<const RecordVisitor*>(&v);
    return r ? std::optional<Pass>(r->pass_) : std::nullopt;
  }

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

  /// Throws std::logic_error naming the field of a kind no record stores.
  [[noreturn]] virtual void Unsupported(const char* name) const {
    throw std::logic_error(std::string("the field \"") + name +
                           "\" is of a kind a record cannot store");
  }

 private:
  Pass pass_;
};

/// A plain record (a type with `void Reflect(FieldVisitor&)`) as the reflection visitors see it.
template <class T>
Engine::RecordAccess RecordOf(T& record) {
  return Engine::RecordAccess{
      &record, [](void* r, Engine::FieldVisitor& v) { static_cast<T*>(r)->Reflect(v); },
      Engine::ShortName(Engine::TypeName<T>())};
}

}  // namespace Toolkit::Persistence
