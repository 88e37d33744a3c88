#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/render/UIGeometry.h"

namespace Engine::UI {

/// A picture for images: a PNG file under the asset root, read on first use, or pixels given
/// by code.
class Sprite final : public DataAsset {
  AIRTURN_OBJECT(Sprite, DataAsset)

 public:
  std::string file;  ///< path under the asset root, "sprites/Coin.png"

  /// Uses `rgba` (width × height × 4 bytes, rows from the top) instead of a file.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  /// The picture as the UI pass uploads it; a plain white one (and one error line) when the file
  /// cannot be read.
  const UITexture& texture();

  void Reflect(FieldVisitor& v) override;

 private:
  void Load();
  bool loaded_ = false;
  std::vector<uint8_t> pixels_;
  UITexture texture_;
};

}  // namespace Engine::UI
