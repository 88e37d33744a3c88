#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace Toolkit::Persistence {

/// JSON text from a file the player's device holds, parsed under limits that are checked by a
/// first pass that builds nothing: the library copies and prints documents recursively, so a
/// hostile file must be refused before it becomes one.
class BoundedJson {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr int kMaxDepth = 64;

  /// The document of `text` (members kept in file order). Fails, saying why, when the text is
  /// over `kMaxBytes`, nests deeper than `kMaxDepth`, is not UTF-8 or is not one well-formed JSON
  /// value.
  static Engine::Result<nlohmann::ordered_json> Parse(std::string_view text);
};

}  // namespace Toolkit::Persistence
