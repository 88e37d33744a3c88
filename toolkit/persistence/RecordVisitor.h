#pragma once
#include <optional>

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeName.h"

namespace Toolkit::Persistence {

/// Base of the record file's writer and reader. Types that keep a storage image of their content
/// (`SerializableDictionary`) ask which way the pass goes, to refresh the image before writing
/// and rebuild from it after reading.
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
