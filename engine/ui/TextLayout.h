#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/reflect/Color.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

/// Where lines sit in a text's rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
AIRTURN_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
             MiddleRight, LowerLeft, LowerCenter, LowerRight)

/// A stretch of the shown text with one look.
struct TextSpan {
  uint32_t begin = 0, end = 0;  ///< byte offsets into the shown text
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;
  Color color;
  float size = 0;  ///< canvas units; 0: the text's size times `scale`
  float scale = 1;
};

/// Turns rich text into the shown text and its spans. Tags: <b> <i> <color=#RRGGBB[AA]> or a
/// colour name, <size=N> or <size=N%>, each closed by its </tag>. Anything else in angle
/// brackets, and a closing tag with nothing open to close, is shown as written.
void ParseMarkup(std::string_view markup, FontStyle base, std::string& shown,
                 std::vector<TextSpan>& spans);
/// The whole text as one span.
void PlainSpans(std::string_view text, FontStyle base, std::vector<TextSpan>& spans);

/// A glyph placed in the text's rectangle (local units, pen on the baseline).
struct LaidGlyph {
  uint32_t glyph = 0;
  uint32_t cluster = 0;
  FontStyle style = FontStyle::Normal;
  glm::vec2 pen{0.0f};
  float size = 0;
  float advance = 0;
  bool hasColor = false;
  bool box = false;  ///< the font has no glyph: a hollow box stands for it
  Color color;
};

struct TextLayoutSettings {
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  bool autoSize = false;
  float minSize = 10, maxSize = 72;
  float lineSpacing = 1;
};

/// Shapes once per text, then lays out for sizes and rectangles as often as asked, into buffers
/// it keeps.
class TextLayout {
 public:
  /// Shapes `shown` with its spans.
  void Shape(FontLibrary& fonts, const std::string& shown, const std::vector<TextSpan>& spans);
  /// Places the shaped glyphs in `rect`; with auto-size, at the largest whole size from
  /// `maxSize` down to `minSize` whose lines fit.
  void Layout(FontLibrary& fonts, const TextLayoutSettings& settings, const Rect& rect);

  const std::vector<LaidGlyph>& glyphs() const { return laid_; }
  /// The size used by the last layout (the auto-size result).
  float usedSize() const { return usedSize_; }
  /// Number of lines and the widest line's width of the last layout.
  int lineCount() const { return static_cast<int>(lines_.size()); }
  float width() const { return width_; }
  float height() const { return height_; }
  /// Where a caret before byte `offset` of the shown text stands (the pen, on the baseline),
  /// and the line's size.
  glm::vec2 CaretPosition(uint32_t offset, float& lineSize) const;

 private:
  struct Source {
    ShapedGlyph g;
    uint32_t span = 0;
    bool newline = false;
    bool space = false;
  };
  struct Line {
    uint32_t begin = 0, end = 0;  // into sources_
    float width = 0, maxScale = 1;
  };
  float Advance(const Source& s, float size, const FontLibrary& fonts) const;
  float SizeOf(const Source& s, float size) const;
  bool BreakLines(const FontLibrary& fonts, float size, bool wrap, float maxWidth);
  void Place(const FontLibrary& fonts, float size, const TextLayoutSettings& settings,
             const Rect& rect);

  std::vector<TextSpan> spans_;
  std::vector<Source> sources_;
  std::vector<ShapedGlyph> scratch_;
  std::vector<Line> lines_;
  std::vector<LaidGlyph> laid_;
  float usedSize_ = 0, width_ = 0, height_ = 0;
  std::size_t shownLength_ = 0;
  LaidGlyph emptyCaret_;
};

}  // namespace Engine::UI
