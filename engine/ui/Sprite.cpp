#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"

namespace Engine::UI {

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  Use(width, height, std::move(rgba));
}

void Sprite::Use(int width, int height, std::vector<uint8_t> rgba) const {
  loaded_ = true;
  // Rows go to the GPU bottom row first, matching the UI's y-up texture coordinates.
  std::vector<uint8_t> flipped(rgba.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                flipped.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
  pixels_ = std::move(flipped);
  texture_ = UITexture{
      0x5000000000000000ull | Id(), texture_.version + 1, width, height, 4, pixels_.data()};
}

Status Sprite::Decode() const {
  loaded_ = true;
  if (file.empty()) return Status::Fail("a sprite names a PNG file under the asset root");
  if (!AssetPath::IsValid(file))
    return Status::Fail("expected a path below the asset root, such as \"sprites/Coin.png\"");
  const std::string path = (Assets::Root() / file).string();
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data)
    return Status::Fail("cannot read " + file + " as a picture (" + stbi_failure_reason() + ")");
  std::vector<uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  Use(w, h, std::move(rgba));
  return Status::Ok();
}

void Sprite::CheckAuthored(AuthoringCheck& check) const {
  if (const Status decode = Decode(); !decode) check.Fail("/file", decode.error);
}

const UITexture& Sprite::texture() {
  if (!loaded_) {
    if (const Status decode = Decode(); !decode) {
      Log::Error("Sprite " + name() + ": " + decode.error + " (file)");
      texture_ = UITexture{};
    }
  }
  return texture_;
}

void Sprite::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "file", file);
}

}  // namespace Engine::UI
