#pragma once
#include <string>
#include <utility>

namespace Engine {

/// What an operation at a module boundary gives back when it has nothing else to return:
/// success, or the error text for the person running the game ("file: /member: what").
/// Results that carry a value (`AssetResult`) have the same `error` member and test the same way.
struct [[nodiscard]] Status {
  std::string error;  ///< empty on success

  static Status Ok() { return {}; }
  static Status Fail(std::string error) { return {std::move(error)}; }
  explicit operator bool() const { return error.empty(); }
};

}  // namespace Engine
