#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The faults found by one load, one line each ("assets/x.json: /member: what"), in the order
/// found. Only the first few are kept: later ones are usually consequences of the first.
class LoadErrors {
 public:
  static constexpr std::size_t kMaxLines = 10;
  /// A message longer than this is cut.
  static constexpr std::size_t kMaxMessageBytes = 1000;

  /// "file: pointer: message", or "file: message" for the whole file (empty pointer).
  static std::string Line(std::string_view file, std::string_view pointer,
                          std::string_view message);

  void Add(std::string line);
  /// Every fault found, including those past the kept lines.
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// The kept lines joined by newlines, and how many more there were.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
};

}  // namespace Engine
