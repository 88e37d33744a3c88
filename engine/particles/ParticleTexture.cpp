#include "engine/particles/ParticleTexture.h"

#include <stb_image.h>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/core/AuthoringCheck.h"
#include "engine/platform/Storage.h"

namespace Engine {
namespace {

constexpr std::size_t kMostFileBytes = std::size_t{16} << 20;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// What is wrong with the file, or success with the pixels in `out`.
Status Decode(const std::string& file, Decoded& out) {
  if (!AssetPath::IsValid(file))
    return Status::Fail("expected a PNG path below the asset root, such as \"textures/Dust.png\"");
  std::string bytes;
  if (const Status read =
          Storage::ReadText((Assets::Root() / file).string(), kMostFileBytes, bytes);
      !read)
    return Status::Fail(read.code == EFBIG
                            ? "larger than " + std::to_string(kMostFileBytes >> 20) + " MiB"
                            : "cannot read " + AssetPath::Quote(file) + ": " + read.error);
  if (bytes.size() < sizeof kPngSignature ||
      bytes.compare(0, sizeof kPngSignature, reinterpret_cast<const char*>(kPngSignature),
                    sizeof kPngSignature) != 0)
    return Status::Fail(AssetPath::Quote(file) + " is not a PNG file");
  int w = 0, h = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels))
    return Status::Fail("cannot decode " + AssetPath::Quote(file) + ": " + stbi_failure_reason());
  if (w > ParticleTexture::kMostPixelsASide || h > ParticleTexture::kMostPixelsASide)
    return Status::Fail("larger than " + std::to_string(ParticleTexture::kMostPixelsASide) +
                        " pixels a side");
  stbi_uc* pixels =
      stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels)
    return Status::Fail("cannot decode " + AssetPath::Quote(file) + ": " + stbi_failure_reason());
  out = {w, h, std::vector<uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  return Status::Ok();
}

}  // namespace

void ParticleTexture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  Keep(width, height, std::move(rgba));
}

void ParticleTexture::Keep(int width, int height, std::vector<uint8_t> rgba) const {
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  ++version_;
}

void ParticleTexture::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "file", file);
}

void ParticleTexture::CheckAuthored(AuthoringCheck& check) const {
  Decoded decoded;
  if (const Status decode = Decode(file, decoded); !decode) {
    check.Fail("/file", decode.error);
    return;
  }
  Keep(decoded.width, decoded.height, std::move(decoded.rgba));
}

}  // namespace Engine
