#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/AssetFile.h"
#include "engine/core/Status.h"

namespace Engine {

/// Member order is kept so that faults are reported in the order they appear in the file.
using Json = nlohmann::ordered_json;

/// Asset files parsed as JSON, with the limits applied before any value is built.
class JsonFile {
 public:
  static constexpr std::size_t kMaxBytes = AssetFile::kFormats[0].maxBytes;
  static constexpr int kMaxDepth = 64;

  /// Parses the text of a file; one over 4 MiB, nested deeper than 64, with a member given twice
  /// or not JSON is refused; the error's member is the JSON pointer of the fault ("" for the
  /// whole file).
  static Result<Json> Parse(std::string_view text);

  /// "/" + `key`, escaped for a JSON pointer.
  static std::string PointerSegment(std::string_view key);
};

}  // namespace Engine
