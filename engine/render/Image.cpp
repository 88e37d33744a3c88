/*
 * Reads single pixels out of the tightly packed RGBA bytes and encodes the whole picture as PNG in
 * memory.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

namespace Engine {

// With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36; x and y must lie inside the
// picture.
glm::u8vec4 Image::Pixel(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Result<std::string> Image::EncodePng() const {
  // The encoder reads height rows of width * 4 bytes, so the buffer must match exactly.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return Result<std::string>::Fail("the picture is empty");
  Result<std::string> png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png.value, width, height, 4, rgba.data(), width * 4))
    return Result<std::string>::Fail("cannot encode the picture as PNG");
  return png;
}

}  // namespace Engine
