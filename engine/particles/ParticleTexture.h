#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/DataAsset.h"

namespace Engine {

/// The picture an emitter's particles are drawn with: a PNG under the asset root, decoded when
/// the asset loads (a missing or broken file fails the load at `/file`), or pixels set by code.
/// Its alpha shapes the sprite; the particle's colour multiplies it.
class ParticleTexture final : public DataAsset {
  AIRTURN_OBJECT(ParticleTexture, DataAsset)

 public:
  std::string file;  ///< path under the asset root, "textures/Dust.png"

  int width() const { return picture_->width; }
  int height() const { return picture_->height; }
  /// width × height × 4 bytes, rows from the top.
  const std::vector<uint8_t>& rgba() const { return picture_->rgba; }
  /// Changes whenever the pixels do, so that a renderer knows when to upload them again.
  uint64_t version() const { return version_; }
  /// Uses `rgba` (width × height × 4 bytes, rows from the top) instead of the file.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);

  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;
  /// Decodes the file, shared with every other asset that names it.
  void LoadFiles(AuthoringCheck& check) override;

 private:
  std::shared_ptr<const Picture> picture_ = std::make_shared<const Picture>();
  uint64_t version_ = 0;
};

}  // namespace Engine
