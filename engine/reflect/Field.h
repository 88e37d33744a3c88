#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeName.h"

namespace Engine {

/// Declares one authored field inside a `Reflect(FieldVisitor& v)` body:
///   void Reflect(FieldVisitor& v) override { Base::Reflect(v); Field(v, "maxSpeed", maxSpeed); }
/// Supported: bool, 32/64-bit integers, float, double, string, glm vectors and quaternions,
/// colours, enumerations declared with AIRTURN_ENUM, handles (`Ref<T>`), records with a
/// `Reflect(FieldVisitor&)` member, `std::vector` of any of these, and event lists. `options`
/// (a former name, a range, read-only) are seen by the visitors that use them.
template <class T>
void Field(FieldVisitor& v, const char* name, T& field, const FieldOptions& options = {});

namespace Detail {

// A constant, so that visiting a field does not search the compiler's signature text each time.
template <class T>
inline constexpr std::string_view kShortName = ShortName(TypeName<T>());

template <class T>
concept Record = requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
};

template <class T>
concept HandleField = requires {
  typename T::RefTarget;
};

template <class T>
concept Enumeration = std::is_enum_v<T> && requires {
  EnumEntries(static_cast<T*>(nullptr));
};

template <class T>
concept EventField = requires(T& t) {
  t.eventAccess();
};

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& field);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace Detail

template <class T>
void Field(FieldVisitor& v, const char* name, T& field, const FieldOptions& options) {
  v.SetFieldOptions(&options);
  Detail::VisitField(v, name, field);
  v.SetFieldOptions(nullptr);  // visits made outside `Field` see no options
}

namespace Detail {

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& field) {
  if constexpr (Detail::Enumeration<T>) {
    v.VisitEnum(
        name,
        EnumAccess{&field,
                   [](const void* f) { return static_cast<int64_t>(*static_cast<const T*>(f)); },
                   [](void* f, int64_t x) { *static_cast<T*>(f) = static_cast<T>(x); },
                   EnumEntries(static_cast<T*>(nullptr)), Detail::kShortName<T>});
  } else if constexpr (Detail::EventField<T>) {
    v.VisitEvent(name, field.eventAccess());
  } else if constexpr (Detail::HandleField<T>) {
    v.VisitHandle(name, field, T::RefTarget::StaticType());
  } else if constexpr (Detail::IsVector<T>::value) {
    using E = typename T::value_type;
    v.VisitList(name,
                ListAccess{&field, [](const void* l) { return static_cast<const T*>(l)->size(); },
                           [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); },
                           [](void* l, std::size_t i, const char* n, FieldVisitor& fv) {
                             Field<E>(fv, n, (*static_cast<T*>(l))[i]);
                           }});
  } else if constexpr (Detail::Record<T>) {
    v.VisitRecord(
        name,
        RecordAccess{&field, [](void* r, FieldVisitor& fv) { static_cast<T*>(r)->Reflect(fv); },
                     Detail::kShortName<T>});
  } else {
    v.Visit(name, field);
  }
}

}  // namespace Detail
}  // namespace Engine
