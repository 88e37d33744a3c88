#pragma once
#include <string>
#include <utility>

namespace Engine {

/// What an operation at a module boundary gives back when it has nothing else to return:
/// success, or the error text for the person running the game ("file: /member: what"). Every
/// failure in the engine and the game is reported this way (`Result<T>` when there is a value);
/// none is thrown. Programming errors are not results: see `AIRTURN_ASSERT`.
struct [[nodiscard]] Status {
  std::string error;   ///< empty on success
  std::string member;  ///< for a fault in an authored file: the JSON pointer of its member
  int code = 0;        ///< for a failed system call: its errno

  static Status Ok() { return {}; }
  static Status Fail(std::string error) { return {std::move(error), {}, 0}; }
  /// A fault at `member` of an authored file ("/synth/voices/1/frequency"; "" for the whole file).
  static Status FailAt(std::string member, std::string error) {
    return {std::move(error), std::move(member), 0};
  }
  /// A failed system call: `code` is its errno.
  static Status FailCode(int code, std::string error) { return {std::move(error), {}, code}; }
  explicit operator bool() const { return error.empty(); }
};

/// A value, or the error that kept it from being made. A value converts to a successful result;
/// `->` and `*` reach through to what the value points at (a `Ref`, a `unique_ptr`).
template <class T>
struct [[nodiscard]] Result : Status {
  T value{};

  Result() = default;
  Result(T made) : value(std::move(made)) {}

  static Result Fail(std::string error) { return Fail(Status::Fail(std::move(error))); }
  /// Passes on the error of `failed`, which must not be a success.
  static Result Fail(Status failed) {
    Result r;
    static_cast<Status&>(r) = std::move(failed);
    return r;
  }
  const T& operator->() const requires requires { *value; }
  { return value; }
  decltype(auto) operator*() const requires requires { *value; }
  { return *value; }
};

}  // namespace Engine
