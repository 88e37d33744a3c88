/*
 * Checks that bytes hold a usable font by opening them in FreeType for a moment, then keeps only
 * the bytes.
 */
#include "engine/assets/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/assets/AssetPath.h"

namespace Engine {

Result<Font> Font::Decode(std::string bytes, std::string_view name) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return Result<Font>::Fail("FreeType cannot start");
  FT_Face face = nullptr;
  const bool read = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                       static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
  // Bitmap-only faces cannot be drawn at the sizes texts ask for.
  const bool usable = read && FT_IS_SCALABLE(face) && face->num_glyphs > 0;
  // The face goes before the library that owns it, and `bytes` moves out only afterwards, because
  // an open face reads straight from that buffer.
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!usable)
    return Result<Font>::Fail(AssetPath::Quote(name) + " is not a TrueType or OpenType font");
  return Font{std::move(bytes)};
}

}  // namespace Engine
