#include "engine/render/Image.h"

#include <stb_image_write.h>

namespace Engine {

glm::u8vec4 Image::Pixel(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<std::string> Image::WritePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return "the picture is empty";
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    return "cannot write " + path;
  return std::nullopt;
}

}  // namespace Engine
