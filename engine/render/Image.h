#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

namespace Engine {

/// An 8-bit RGBA picture, rows from the top down (as in image files).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width × height × 4 bytes

  /// The pixel at column `x`, row `y` counted from the top.
  glm::u8vec4 Pixel(int x, int y) const;
  /// Writes the picture as a PNG file, whole or not at all (the file is replaced atomically); the
  /// error text when it cannot.
  std::optional<std::string> WritePng(const std::string& path) const;
};

}  // namespace Engine
