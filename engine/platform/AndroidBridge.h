#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

/// What a bridge call gives: a value, or why the Java side refused (a missing class or member,
/// an exception thrown there). The bridge never throws.
struct [[nodiscard]] JavaResult {
  JavaValue value;
  std::string error;  ///< empty on success

  explicit operator bool() const { return error.empty(); }
  static JavaResult Fail(std::string why) { return {std::monostate{}, std::move(why)}; }
  /// The value as `T`, or none when the call failed or returned another kind.
  template <class T>
  std::optional<T> As() const {
    if (!error.empty()) return std::nullopt;
    if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
  }
};

/// The platform's bridge to Android framework services, shaped after JNI: classes are looked up
/// by name, static fields read, static and instance methods called by name with their arguments.
/// Every failure comes back as a result, so that a caller can contain it. Handles returned by
/// `FindClass` and by calls stay valid until `Release`.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  /// A class by its binary name ("android.os.Build$VERSION").
  virtual JavaResult FindClass(std::string_view name) = 0;
  virtual JavaResult GetStaticField(JavaObject cls, std::string_view field) = 0;
  virtual JavaResult CallStatic(JavaObject cls, std::string_view method,
                                std::span<const JavaValue> args) = 0;
  virtual JavaResult Call(JavaObject object, std::string_view method,
                          std::span<const JavaValue> args) = 0;
  /// Lets go of a handle; null and unknown handles are ignored.
  virtual void Release(JavaObject object) = 0;
};

}  // namespace Engine
