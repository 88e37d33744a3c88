#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Engine::UI {

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  loaded_ = true;
  pixels_ = std::move(rgba);
  // Rows go to the GPU bottom row first, matching the UI's y-up texture coordinates.
  std::vector<uint8_t> flipped(pixels_.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                row,
                flipped.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
  pixels_ = std::move(flipped);
  texture_ = UITexture{
      0x5000000000000000ull | Id(), texture_.version + 1, width, height, 4, pixels_.data()};
}

void Sprite::Load() {
  loaded_ = true;
  const std::string path = (Assets::Root() / file).string();
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Sprite " + name() + ": cannot read " + file + " (file)");
    texture_ = UITexture{};
    return;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  SetPixels(w, h, std::move(rgba));
}

const UITexture& Sprite::texture() {
  if (!loaded_) Load();
  return texture_;
}

void Sprite::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "file", file);
}

}  // namespace Engine::UI
