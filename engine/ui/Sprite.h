#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Status.h"
#include "engine/render/UIGeometry.h"

namespace Engine::UI {

/// A picture for images: a PNG file under the asset root, decoded when the asset loads (a file
/// that is missing or not a picture is a load fault at "/file"), or pixels given by code.
class Sprite final : public DataAsset {
  AIRTURN_OBJECT(Sprite, DataAsset)

 public:
  std::string file;  ///< path under the asset root, "sprites/Coin.png"

  /// Uses `rgba` (width × height × 4 bytes, rows from the top) instead of a file.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  /// The picture as the UI pass uploads it. A sprite made by code with a file that cannot be
  /// read gives a plain white one, and one error line.
  const UITexture& texture();

  void CheckAuthored(AuthoringCheck& check) const override;
  /// Decodes the file (a picture shared with every other asset that names it).
  void LoadFiles(AuthoringCheck& check) override;
  void Reflect(FieldVisitor& v) override;

 private:
  Status CheckFile() const;
  // Why `file` cannot be used; success when its pixels are in place.
  Status Decode();
  void Use(int width, int height, const std::vector<uint8_t>& rgba);

  bool loaded_ = false;
  std::vector<uint8_t> pixels_;
  UITexture texture_;
};

}  // namespace Engine::UI
