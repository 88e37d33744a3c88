#pragma once
#include <string>
#include <utility>

namespace Engine {

/// What an operation at a module boundary gives back when it has nothing else to return:
/// success, or the error text for the person running the game ("file: /member: what").
/// Results that carry a value (`Result<T>`, `AssetResult`) have the same `error` member and test
/// the same way; none is thrown. Programming errors are not results: see `AIRTURN_ASSERT`.
struct [[nodiscard]] Status {
  std::string error;  ///< empty on success

  static Status Ok() { return {}; }
  static Status Fail(std::string error) { return {std::move(error)}; }
  explicit operator bool() const { return error.empty(); }
};

/// A value, or the error text that kept it from being made.
template <class T>
struct [[nodiscard]] Result {
  T value{};
  std::string error;  ///< empty on success

  static Result Fail(std::string error) { return {T{}, std::move(error)}; }
  explicit operator bool() const { return error.empty(); }
};

}  // namespace Engine
