#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace Engine {

/// The picture an emitter's particles are drawn with: a PNG under the asset root, decoded when
/// the asset loads (a missing or broken file fails the load at `/file`), or pixels set by code.
/// Its alpha shapes the sprite; the particle's colour multiplies it.
class ParticleTexture final : public DataAsset {
  AIRTURN_OBJECT(ParticleTexture, DataAsset)

 public:
  static constexpr int kMostPixelsASide = 2048;

  std::string file;  ///< path under the asset root, "textures/Dust.png"

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height × 4 bytes, rows from the top.
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  /// Changes whenever the pixels do, so that a renderer knows when to upload them again.
  uint64_t version() const { return version_; }
  /// Uses `rgba` (width × height × 4 bytes, rows from the top) instead of the file.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);

  void Reflect(FieldVisitor& v) override;
  /// Reads and decodes the file; the load keeps the pixels, so the check is the only decode.
  void CheckAuthored(AuthoringCheck& check) const override;

 private:
  // The check decodes on a const object: what it keeps is the asset's cache of its file.
  void Keep(int width, int height, std::vector<uint8_t> rgba) const;

  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<uint8_t> rgba_;
  mutable uint64_t version_ = 0;
};

}  // namespace Engine
