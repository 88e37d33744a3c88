#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Status.h"

namespace Engine {

/// Decoded pixels: width × height × 4 bytes of RGBA, rows from the top.
struct Picture {
  /// The widest and tallest a picture file may decode to; this also bounds its pixel count.
  static constexpr int kMostPixelsASide = 2048;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  /// Decodes a PNG file held in memory; `name` is the file as messages quote it. A file that is
  /// not a PNG, is cut short, or is larger than `kMostPixelsASide` a side gives an error.
  static Result<Picture> DecodePng(std::string_view bytes, std::string_view name);
};

}  // namespace Engine
