#pragma once
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// A font file as read, kept whole in memory: the text renderer opens its faces on these bytes,
/// so they live as long as any face made from them.
struct Font {
  std::string bytes;

  /// Takes `bytes` as a font once FreeType reads a scalable face from them; `name` is the file as
  /// messages quote it.
  static Result<Font> Decode(std::string bytes, std::string_view name);
};

}  // namespace Engine
