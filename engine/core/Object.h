#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/Field.h"  // for the Reflect bodies of every engine type
#include "engine/reflect/Handle.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

class Object;
class AuthoringCheck;

namespace Detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
}  // namespace Detail

/// Base of every engine object (scene object, component, data asset, template): a process-unique
/// identity number, a name, a type and authored fields. Objects are owned by their tree (scene →
/// scene objects → components and children; the asset database → assets); everything else holds
/// them through `Ref<T>`.
class Object {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Process-unique identity number, never reused.
  uint32_t Id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The handle naming this object; it reads as none once the object is gone.
  HandleBase Handle() const { return {slot_, generation_}; }

  /// Declares the authored fields (see engine/reflect/Field.h). Call `Base::Reflect(v)` first.
  virtual void Reflect(FieldVisitor& v);
  /// Checks what one field alone cannot (names that must match, references between members);
  /// the loader calls it once every field of the file is read. Nothing to check by default.
  virtual void CheckAuthored(AuthoringCheck& /*check*/) const {}

  /// The live object a handle names, or null. O(1), allocates nothing.
  static Object* Resolve(HandleBase h) {
    if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }

  /// Number of engine objects alive in the process (for leak checks in tests).
  static std::size_t LiveCount() { return live_; }

 protected:
  Object();
  /// The name as an authored field, for the Reflect bodies of named objects.
  std::string& nameField() { return name_; }

 private:
  using Slot = Detail::ObjectSlot;
  // The object table behind every handle: a slot's generation changes when its object dies.
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> freeSlots_;
  static inline uint32_t nextId_ = 1;
  static inline std::size_t live_ = 0;

  uint32_t id_;
  uint32_t slot_;
  uint32_t generation_;
  std::string name_;
};

/// `o` as a `T`, or null. A type that declares itself is found by its `TypeInfo` line (a few
/// pointer steps); others (interfaces, types without AIRTURN_OBJECT) by `dynamic_cast`, whose
/// failed casts compare type names and cost a frame walk several times more.
template <class T, class O>
T* ObjectCast(O* o) {
  using U = std::remove_const_t<T>;
  if constexpr (std::is_base_of_v<Object, U>) {
    if constexpr (std::is_same_v<DeclaredType<U>, U>)
      return o && o->GetType().IsA(U::StaticType()) ? static_cast<T*>(o) : nullptr;
  }
  return dynamic_cast<T*>(o);
}

}  // namespace Engine
