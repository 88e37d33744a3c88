#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Font.h"
#include "engine/reflect/Enum.h"
#include "engine/render/UIGeometry.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace Engine::UI {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
AIRTURN_ENUM(FontStyle, Normal, Bold, Italic, BoldItalic)

/// A glyph as shaping gives it: font units, cluster = byte offset of its text.
struct ShapedGlyph {
  uint32_t glyph = 0;  ///< 0: the font has no glyph for the character
  uint32_t cluster = 0;
  float advance = 0;  ///< font units
  glm::vec2 offset{0.0f};
};

/// A glyph's picture in the atlas: where it is (texture coordinates, y up) and how it sits on
/// the pen position (pixels).
struct AtlasGlyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  glm::vec2 bearing{0.0f};  ///< from the pen to the picture's top-left, y up
  glm::vec2 size{0.0f};     ///< pixels
};

/// The DejaVu Sans family (regular and bold; italics are slanted from them), read from the asset
/// root's fonts/ folder, shaped with HarfBuzz and rasterised with FreeType into one glyph atlas
/// that grows as texts need glyphs. One per UI system. A face whose file does not load logs an
/// error once; its texts then show boxes.
class FontLibrary {
 public:
  static constexpr int kAtlasSize = 1024;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Shapes `text` (UTF-8) and appends its glyphs; clusters are offsets into `text` plus
  /// `clusterBase`.
  void Shape(std::string_view text, FontStyle style, uint32_t clusterBase,
             std::vector<ShapedGlyph>& out);
  /// Font units per em.
  float unitsPerEm(FontStyle style) const;
  /// Line metrics as fractions of the font size: ascender (up), descender (down, negative),
  /// line height.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }

  /// The glyph at `pixelSize` in the atlas, rasterised now if needed; null for an empty glyph
  /// (a space) or when the atlas has no room left this frame.
  const AtlasGlyph* Glyph(FontStyle style, uint32_t glyph, int pixelSize);
  const UITexture& atlas() const { return texture_; }
  /// Called once per frame before any glyph is asked for: empties a full atlas.
  void BeginFrame();
  /// Glyphs rasterised so far (for tests of the atlas warming up).
  std::size_t cachedGlyphs() const { return glyphs_.size(); }

 private:
  struct Face {
    std::shared_ptr<const Font> file;  // the bytes both libraries read from
    FT_FaceRec_* ft = nullptr;
    hb_font_t* hb = nullptr;
    float upem = 2048;
  };
  const Face& FaceOf(FontStyle style) const;
  bool Place(int w, int h, glm::ivec2& at);

  FT_LibraryRec_* ft_ = nullptr;
  std::array<Face, 2> faces_{};
  hb_buffer_t* buffer_ = nullptr;
  float ascender_ = 0.93f, descender_ = -0.24f, lineHeight_ = 1.17f;
  std::vector<uint8_t> pixels_;
  UITexture texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  glm::ivec2 shelf_{1, 1};  // pen of the current shelf
  int shelfHeight_ = 0;
  bool full_ = false;
};

}  // namespace Engine::UI
