#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/core/Status.h"

namespace Engine {

/// An 8-bit RGBA picture, rows from the top down (as in image files).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width × height × 4 bytes

  /// The pixel at column `x`, row `y` counted from the top.
  glm::u8vec4 Pixel(int x, int y) const;
  /// The picture as the bytes of a PNG file; fails on an empty picture.
  Result<std::string> EncodePng() const;
};

}  // namespace Engine
