/*
 * Supplies a sprite's texture, from pixels given by code or from a picture file decoded through
 * Assets. Both sources end in Use, which keeps a flipped copy and describes it in the texture. The
 * shared loaded_ flag lets texture() decode on first need when neither SetPixels nor LoadFiles ran
 * before it.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"

namespace Engine::UI {

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  Use(width, height, rgba);
}

void Sprite::Use(int width, int height, const std::vector<uint8_t>& rgba) {
  // Set here too, so that texture() does not decode the file over pixels given by code.
  loaded_ = true;
  // Rows go to the GPU bottom row first, matching the UI's y-up texture coordinates.
  std::vector<uint8_t> flipped(rgba.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                flipped.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
  pixels_ = std::move(flipped);
  // Built after the move because it holds a bare pointer into pixels_; each call raises the
  // version and keeps the id.
  texture_ = UITexture{
      0x5000000000000000ull | Id(), texture_.version + 1, width, height, 4, pixels_.data()};
}

Status Sprite::CheckFile() const {
  if (file.empty()) return Status::Fail("a sprite names a PNG file under the asset root");
  if (!AssetPath::IsValid(file))
    return Status::Fail("expected a path below the asset root, such as \"sprites/Coin.png\"");
  return Status::Ok();
}

Status Sprite::Decode() {
  // Set before the checks, so texture() tries and logs a bad file once, not again on each call.
  loaded_ = true;
  if (Status checked = CheckFile(); !checked) return checked;
  const Result<std::shared_ptr<const Picture>> picture = Assets::LoadPicture(file);
  if (!picture) return picture;
  Use(picture->width, picture->height, picture->rgba);
  return Status::Ok();
}

void Sprite::CheckAuthored(AuthoringCheck& check) const {
  if (const Status checked = CheckFile(); !checked) check.Fail("/file", checked.error);
}

void Sprite::LoadFiles(AuthoringCheck& check) {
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
