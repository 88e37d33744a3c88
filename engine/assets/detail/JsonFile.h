#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// Member order is kept so that faults are reported in the order they appear in the file.
using Json = nlohmann::ordered_json;

/// Reading asset files as JSON, with the limits applied before any value is built.
class JsonFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  /// Reads and parses `file`; a missing or unreadable file, one over 4 MiB, nested deeper than 64,
  /// with a member given twice or not JSON is refused; the error's member is the JSON pointer of
  /// the fault ("" for the whole file).
  static Result<Json> Read(const std::filesystem::path& file);
  /// The same checks on text already in memory.
  static Result<Json> Parse(std::string_view text);

  /// "/" + `key`, escaped for a JSON pointer.
  static std::string PointerSegment(std::string_view key);
};

}  // namespace Engine
