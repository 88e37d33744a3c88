/*
 * Turns PNG bytes into RGBA pixels in stages, each refusing bad input before the next costs more:
 * signature, header size, full decode.
 */
#include "engine/assets/Picture.h"

#include <stb_image.h>

#include <string>

#include "engine/assets/AssetPath.h"

namespace Engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

Result<Picture> Picture::DecodePng(std::string_view bytes, std::string_view name) {
  // stb_image also reads other formats, such as JPEG and BMP, so this test is what limits the
  // input to PNG.
  if (bytes.size() < sizeof kPngSignature ||
      bytes.compare(0, sizeof kPngSignature, reinterpret_cast<const char*>(kPngSignature),
                    sizeof kPngSignature) != 0)
    return Result<Picture>::Fail(AssetPath::Quote(name) + " is not a PNG file");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is read first so that a hostile size is refused before any pixel is allocated.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels))
    return Result<Picture>::Fail("cannot decode " + AssetPath::Quote(name) + ": " +
                                 stbi_failure_reason());
  if (w > kMostPixelsASide || h > kMostPixelsASide)
    return Result<Picture>::Fail("larger than " + std::to_string(kMostPixelsASide) +
                                 " pixels a side");
  // The final 4 makes stb_image expand every file to RGBA, while `channels` still reports the
  // file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels)
    return Result<Picture>::Fail("cannot decode " + AssetPath::Quote(name) + ": " +
                                 stbi_failure_reason());
  // Widened before multiplying; the largest picture takes 2048 × 2048 × 4 = 16,777,216 bytes. The
  // vector copies them, so stb's buffer can be freed next.
  Picture picture{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  return picture;
}

}  // namespace Engine
