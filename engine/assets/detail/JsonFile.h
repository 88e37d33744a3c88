#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Member order is kept so that faults are reported in the order they appear in the file.
using Json = nlohmann::ordered_json;

/// What kept a file from parsing: the JSON pointer of the member ("" for the whole file) and why.
struct JsonFault {
  std::string pointer;
  std::string message;
};

/// Reading asset files as JSON, with the limits applied before any value is built.
class JsonFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  /// Reads and parses `file`; a missing or unreadable file, one over 4 MiB, nested deeper than 64,
  /// with a member given twice or not JSON is refused with `fault` set.
  static std::optional<Json> Read(const std::filesystem::path& file, JsonFault& fault);
  /// The same checks on text already in memory.
  static std::optional<Json> Parse(std::string_view text, JsonFault& fault);

  /// "/" + `key`, escaped for a JSON pointer.
  static std::string PointerSegment(std::string_view key);
};

}  // namespace Engine
