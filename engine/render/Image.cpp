#include "engine/render/Image.h"

#include <sys/stat.h>

#include <stb_image_write.h>

#include "engine/platform/Storage.h"

namespace Engine {

glm::u8vec4 Image::Pixel(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<std::string> Image::WritePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return "the picture is empty";
  // Encoded in memory, then written beside the target and renamed over it: a full disk or a
  // failed write leaves no truncated file and reports the failure.
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
    return "cannot encode the picture as PNG";
  // A device or a directory at the path is not replaced by a picture.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return "cannot write " + path + ": not a regular file";
  if (const IoResult written = Storage::WriteTextAtomic(path, png); !written)
    return written.message;
  return std::nullopt;
}

}  // namespace Engine
