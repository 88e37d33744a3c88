/*
 * Swaps in a whole new immutable picture, from pixels given by code or from a loaded file, and
 * steps the version with each swap so that the change can be noticed.
 */
#include "engine/particles/ParticleTexture.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/core/AuthoringCheck.h"

namespace Engine {

void ParticleTexture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  picture_ = std::make_shared<const Picture>(Picture{width, height, std::move(rgba)});
  ++version_;
}

void ParticleTexture::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "file", file);
}

void ParticleTexture::CheckAuthored(AuthoringCheck& check) const {
  if (!AssetPath::IsValid(file))
    check.Fail("/file", "expected a PNG path below the asset root, such as \"textures/Dust.png\"");
}

void ParticleTexture::LoadFiles(AuthoringCheck& check) {
  Result<std::shared_ptr<const Picture>> picture = Assets::LoadPicture(file);
  // A failed load returns before the swap, leaving the former picture and version in place.
  if (!picture) {
    check.Fail("/file", picture.error);
    return;
  }
  picture_ = std::move(picture.value);
  ++version_;
}

}  // namespace Engine
