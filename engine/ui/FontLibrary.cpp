/*
 * Shapes UTF-8 text into glyphs with HarfBuzz and rasterises those glyphs with FreeType into one
 * single-channel atlas. Shaping works in font units and is independent of size; pictures are made
 * per style, glyph and pixel size when first asked for, and kept. A change to the atlas raises its
 * texture version, which tells the drawing side to upload it again. When a glyph finds no room the
 * atlas is marked full, and the next BeginFrame empties it, so that call must come before the
 * frame's glyph requests.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Engine::UI {
namespace {

// The order matters: FaceOf takes index 0 as regular and 1 as bold, and the line metrics come from
// index 0.
constexpr std::array<const char*, 2> kFiles = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};
// An empty texel between glyphs keeps linear filtering from picking up a neighbour's edge.
constexpr int kPadding = 1;
// Identifies the atlas among the textures the drawing side caches by key, so no other UI texture
// may use it.
constexpr uint64_t kAtlasKey = 0xA7105;

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }

}  // namespace

FontLibrary::FontLibrary() : pixels_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
  // The texture keeps a raw pointer into pixels_, so that vector must never be resized; later
  // changes are written in place.
  texture_ = UITexture{kAtlasKey, 1, kAtlasSize, kAtlasSize, 1, pixels_.data()};
  glyphs_.reserve(1024);
  buffer_ = hb_buffer_create();
  hb_buffer_pre_allocate(buffer_, 256);
  // Without FreeType both faces stay empty: Shape then yields boxes and Glyph returns null.
  if (FT_Init_FreeType(&ft_) != 0) {
    Log::Error("fonts: FreeType cannot start");
    ft_ = nullptr;
    return;
  }
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    Face& f = faces_[i];
    Result<std::shared_ptr<const Font>> file = Assets::LoadFont(kFiles[i]);
    if (!file) {
      Log::Error("fonts: " + file.error + "; texts show boxes");
      continue;
    }
    // Neither library copies the font bytes, so the face holds the file for as long as they read
    // from it.
    f.file = std::move(file.value);
    const std::string& bytes = f.file->bytes;
    if (FT_New_Memory_Face(ft_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &f.ft) != 0) {
      Log::Error(std::string("fonts: FreeType cannot open ") + kFiles[i] + "; texts show boxes");
      f.ft = nullptr;
      continue;
    }
    // Shaping reads the font's own tables in font units, untouched by the sizes FreeType
    // rasterises at.
    hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    f.hb = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so the local ones
    // can be dropped.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    f.upem = static_cast<float>(f.ft->units_per_EM);
    // A scale equal to the em size makes HarfBuzz report advances and offsets in font units.
    hb_font_set_scale(f.hb, f.ft->units_per_EM, f.ft->units_per_EM);
    // The regular face sets the line metrics for all styles, so mixing bold into a line does not
    // change its height. With 2048 units per em, an ascender of 1900 becomes about 0.93.
    if (i == 0) {
      ascender_ = static_cast<float>(f.ft->ascender) / f.upem;
      descender_ = static_cast<float>(f.ft->descender) / f.upem;
      lineHeight_ = static_cast<float>(f.ft->height) / f.upem;
    }
  }
}

FontLibrary::~FontLibrary() {
  hb_buffer_destroy(buffer_);
  for (Face& f : faces_) {
    if (f.hb) hb_font_destroy(f.hb);
    // Faces must go before the library, which would otherwise free them first.
    if (f.ft) FT_Done_Face(f.ft);
  }
  if (ft_) FT_Done_FreeType(ft_);
}

// A missing bold face falls back to the regular one. That one may be missing too, so callers check
// ft or hb before use.
const FontLibrary::Face& FontLibrary::FaceOf(FontStyle style) const {
  const Face& wanted = faces_[IsBold(style) ? 1 : 0];
  return wanted.ft ? wanted : faces_[0];
}

float FontLibrary::unitsPerEm(FontStyle style) const { return FaceOf(style).upem; }

void FontLibrary::Shape(std::string_view text, FontStyle style, uint32_t clusterBase,
                        std::vector<ShapedGlyph>& out) {
  const Face& f = FaceOf(style);
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte "é" gives one box, at the
  // offset of its first byte.
  if (!f.hb) {
    // No font: one empty glyph per character, which draws as a box.
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        out.push_back(ShapedGlyph{0, clusterBase + static_cast<uint32_t>(i), f.upem * 0.6f, {}});
    return;
  }
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  // Direction, script and language are guessed once for the whole text, so it is shaped as a
  // single run.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(f.hb, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned i = 0; i < count; ++i) {
    float advance = static_cast<float>(pos[i].x_advance);
    // After shaping, codepoint holds a glyph index, not a character; 0 means the font lacks it. At
    // least 0.6 em is reserved for its box.
    if (info[i].codepoint == 0) advance = std::max(advance, f.upem * 0.6f);
    out.push_back(
        ShapedGlyph{info[i].codepoint,
                    clusterBase + info[i].cluster,
                    advance,
                    {static_cast<float>(pos[i].x_offset), static_cast<float>(pos[i].y_offset)}});
  }
}

// Clearing the map invalidates the pointers Glyph handed out, so a full atlas is emptied here
// rather than in the middle of a frame.
void FontLibrary::BeginFrame() {
  if (!full_) return;
  // Everything is rasterised again as texts ask; only glyphs in use come back.
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  glyphs_.clear();
  shelf_ = {1, 1};
  shelfHeight_ = 0;
  full_ = false;
  ++texture_.version;
}

// Packs glyphs left to right on shelves as high as their tallest glyph, with y counted from the
// top. At x = 1000 a glyph 30 wide needs 1031 > 1024, so it starts a new shelf at x = 1. False
// means no room; a glyph wider than 1022 never fits.
bool FontLibrary::Place(int w, int h, glm::ivec2& at) {
  if (shelf_.x + w + kPadding > kAtlasSize) {
    shelf_ = {1, shelf_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  if (shelf_.y + h + kPadding > kAtlasSize || w + 2 > kAtlasSize) return false;
  at = shelf_;
  shelf_.x += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const AtlasGlyph* FontLibrary::Glyph(FontStyle style, uint32_t glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The clamped size needs only 10 bits, so style, size and glyph cannot overlap in the key.
  const uint64_t key =
      (static_cast<uint64_t>(style) << 56) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
  // Cached glyphs are served even when the atlas is full. Empty ones are cached with size 0, so a
  // space is not rasterised again.
  if (auto it = glyphs_.find(key); it != glyphs_.end())
    return it->second.size.x > 0 ? &it->second : nullptr;
  const Face& f = FaceOf(style);
  if (!f.ft || full_) return nullptr;
  FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize));
  // FreeType matrices are 16.16 fixed point: 0x10000 is 1.0 and 0x3800 is 0.21875, the shift in x
  // per unit of height. It is set on each rasterisation because upright and italic styles share a
  // face.
  FT_Matrix shear{0x10000, 0, 0, 0x10000};
  if (IsItalic(style)) shear.xy = 0x3800;  // about 12 degrees of slant
  FT_Set_Transform(f.ft, &shear, nullptr);
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_GlyphSlot slot = f.ft->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  AtlasGlyph g;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w > 0 && h > 0) {
    glm::ivec2 at;
    if (!Place(w, h, at)) {
      full_ = true;
      return nullptr;
    }
    // The atlas is stored bottom row first, like every UI texture (y up).
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, since FreeType may pad them beyond the width.
      const uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      uint8_t* dst = pixels_.data() +
                     static_cast<std::size_t>(kAtlasSize - 1 - (at.y + y)) * kAtlasSize + at.x;
      std::copy_n(src, w, dst);
    }
    const float s = static_cast<float>(kAtlasSize);
    // The v axis is flipped to match: a glyph 10 high at y = 1 spans v from 1013/1024 to
    // 1023/1024.
    g.uvMin = {static_cast<float>(at.x) / s, static_cast<float>(kAtlasSize - at.y - h) / s};
    g.uvMax = {static_cast<float>(at.x + w) / s, static_cast<float>(kAtlasSize - at.y) / s};
    g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    ++texture_.version;
  }
  // Map elements do not move when others are added, so the returned pointer holds until BeginFrame
  // clears a full atlas.
  auto [it, added] = glyphs_.emplace(key, g);
  return it->second.size.x > 0 ? &it->second : nullptr;
}

}  // namespace Engine::UI
