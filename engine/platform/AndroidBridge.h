#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Status.h"

namespace Engine {

/// A reference to an object on the Java side of the Android bridge; 0 is Java's null.
struct JavaObject {
  uint32_t handle = 0;

  explicit operator bool() const { return handle != 0; }
  bool operator==(const JavaObject&) const = default;
};

/// A value passed to or returned by a Java call. `std::monostate` is void (or a null result).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string,
                               std::vector<int64_t>, std::vector<int32_t>, JavaObject>;

/// The value of a bridge call as `T`, or none when the call failed (a missing class or member,
/// an exception thrown on the Java side) or returned another kind.
template <class T>
std::optional<T> JavaAs(const Result<JavaValue>& result) {
  if (!result) return std::nullopt;
  if (const T* v = std::get_if<T>(&result.value)) return *v;
  return std::nullopt;
}

/// The platform's bridge to Android framework services, shaped after JNI: classes are looked up
/// by name, static fields read, static and instance methods called by name with their arguments.
/// Every failure comes back as a result (the bridge never throws), so that a caller can contain
/// it. Handles returned by `FindClass` and by calls stay valid until `Release`.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  /// A class by its binary name ("android.os.Build$VERSION").
  virtual Result<JavaValue> FindClass(std::string_view name) = 0;
  virtual Result<JavaValue> GetStaticField(JavaObject cls, std::string_view field) = 0;
  virtual Result<JavaValue> CallStatic(JavaObject cls, std::string_view method,
                                       std::span<const JavaValue> args) = 0;
  virtual Result<JavaValue> Call(JavaObject object, std::string_view method,
                                 std::span<const JavaValue> args) = 0;
  /// Lets go of a handle; null and unknown handles are ignored.
  virtual void Release(JavaObject object) = 0;
};

}  // namespace Engine
