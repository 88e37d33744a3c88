/*
 * Turns a string into glyphs placed in a rectangle. ParseMarkup or PlainSpans gives the spans,
 * Shape turns them and the shown text into sources in font units, and Layout breaks those into
 * lines and places them. Because sources carry no final size, Layout can run again for another
 * size or rectangle without shaping. Shape must come before Layout, and Layout before
 * CaretPosition, since each reads buffers the one before it filled.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FloatText.h"

namespace Engine::UI {
namespace {

bool ParseHexColour(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  // from_chars reports success after a valid prefix, so the end check is what rejects 12G456.
  if (ec != std::errc() || end != hex.data() + hex.size()) return false;
  if (hex.size() == 6) v = (v << 8) | 0xFF;
  out = {static_cast<float>((v >> 24) & 0xFF) / 255.0f,
         static_cast<float>((v >> 16) & 0xFF) / 255.0f,
         static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
  return true;
}

bool ParseColour(std::string_view value, Color& out) {
  if (!value.empty() && value[0] == '#') return ParseHexColour(value.substr(1), out);
  struct Named {
    std::string_view name;
    Color c;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},       {"purple", {0.63f, 0.13f, 0.94f, 1}}};
  for (const Named& n : kNames)
    if (n.name == value) {
      out = n.c;
      return true;
    }
  return false;
}

// 24 gives size 24 and scale 1; 150% gives size 0 and scale 1.5, where size 0 tells SizeOf to
// scale the text's own size. Zero itself is therefore refused as a value.
bool ParseSize(std::string_view value, float& size, float& scale) {
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float x = 0;
  if (!ParseFloat(value, x) || !(x > 0)) return false;
  if (percent) {
    size = 0;
    scale = x / 100.0f;
  } else {
    size = x;
    scale = 1;
  }
  return true;
}

FontStyle StyleOf(bool bold, bool italic) {
  if (bold) return italic ? FontStyle::BoldItalic : FontStyle::Bold;
  return italic ? FontStyle::Italic : FontStyle::Normal;
}

}  // namespace

void PlainSpans(std::string_view text, FontStyle base, std::vector<TextSpan>& spans) {
  spans.clear();
  TextSpan s;
  s.end = static_cast<uint32_t>(text.size());
  s.style = base;
  spans.push_back(s);
}

void ParseMarkup(std::string_view markup, FontStyle base, std::string& shown,
                 std::vector<TextSpan>& spans) {
  shown.clear();
  spans.clear();
  // Counts rather than flags, so nested tags need as many closing ones. A bold base starts at 1,
  // so a lone closing b tag turns it off.
  int bold = (base == FontStyle::Bold || base == FontStyle::BoldItalic) ? 1 : 0;
  int italic = (base == FontStyle::Italic || base == FontStyle::BoldItalic) ? 1 : 0;
  // Open colour and size tags, innermost last; fixed depth keeps a steady frame allocation-free.
  constexpr int kDepth = 8;
  Color colours[kDepth];
  float sizes[kDepth], scales[kDepth];
  int colourDepth = 0, sizeDepth = 0;
  const auto startSpan = [&] {
    TextSpan s;
    s.begin = static_cast<uint32_t>(shown.size());
    s.style = StyleOf(bold > 0, italic > 0);
    s.hasColor = colourDepth > 0;
    if (s.hasColor) s.color = colours[colourDepth - 1];
    if (sizeDepth > 0) {
      s.size = sizes[sizeDepth - 1];
      s.scale = scales[sizeDepth - 1];
    }
    // Adjacent tags would leave an empty span; the newer one, which has the combined look,
    // replaces it.
    if (!spans.empty() && spans.back().begin == s.begin) spans.pop_back();
    if (!spans.empty()) spans.back().end = s.begin;
    spans.push_back(s);
  };
  startSpan();
  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      shown.push_back(markup[i++]);
      continue;
    }
    const std::string_view tag = markup.substr(i + 1, close - i - 1);
    bool known = true;
    if (tag == "b")
      ++bold;
    else if (tag == "/b" && bold > 0)
      --bold;
    else if (tag == "i")
      ++italic;
    else if (tag == "/i" && italic > 0)
      --italic;
    else if (tag.starts_with("color=") && colourDepth < kDepth &&
             ParseColour(tag.substr(6), colours[colourDepth]))
      ++colourDepth;
    else if (tag == "/color" && colourDepth > 0)
      --colourDepth;
    else if (tag.starts_with("size=") && sizeDepth < kDepth &&
             ParseSize(tag.substr(5), sizes[sizeDepth], scales[sizeDepth]))
      ++sizeDepth;
    else if (tag == "/size" && sizeDepth > 0)
      --sizeDepth;
    else
      known = false;
    // Only the opening bracket is copied, so scanning resumes just after it and a valid tag that
    // ends at the same closing bracket is still found.
    if (!known) {
      shown.push_back(markup[i++]);
      continue;
    }
    i = close + 1;
    startSpan();
  }
  spans.back().end = static_cast<uint32_t>(shown.size());
}

void TextLayout::Shape(FontLibrary& fonts, const std::string& shown,
                       const std::vector<TextSpan>& spans) {
  spans_ = spans;
  sources_.clear();
  shownLength_ = shown.size();
  for (uint32_t si = 0; si < spans.size(); ++si) {
    const TextSpan& span = spans[si];
    uint32_t a = span.begin;
    while (a < span.end) {
      uint32_t b = a;
      while (b < span.end && shown[b] != '\n') ++b;
      if (b > a) {
        scratch_.clear();
        fonts.Shape(std::string_view(shown).substr(a, b - a), span.style, a, scratch_);
        for (const ShapedGlyph& g : scratch_)
          sources_.push_back(
              Source{g, si, false, g.cluster < shown.size() && shown[g.cluster] == ' '});
      }
      if (b < span.end) sources_.push_back(Source{ShapedGlyph{0, b, 0, {}}, si, true, false});
      a = b + 1;
    }
  }
}

float TextLayout::SizeOf(const Source& s, float size) const {
  const TextSpan& span = spans_[s.span];
  // With a text size of 40, a 150% span gives 60, while a fixed size of 24 stays 24 even as
  // auto-size shrinks the rest.
  return span.size > 0 ? span.size : size * span.scale;
}

float TextLayout::Advance(const Source& s, float size, const FontLibrary& fonts) const {
  return s.g.advance * SizeOf(s, size) / fonts.unitsPerEm(spans_[s.span].style);
}

// Fills lines_ greedily with half-open ranges of sources_. Returns false when a word had to be cut
// or a line is wider than the box, which makes auto-size go on to a smaller size.
bool TextLayout::BreakLines(const FontLibrary& fonts, float size, bool wrap, float maxWidth) {
  lines_.clear();
  bool fits = true;
  const auto n = static_cast<uint32_t>(sources_.size());
  const auto finish = [&](uint32_t begin, uint32_t end) {
    Line line{begin, end, 0, 1};
    float x = 0, trimmed = 0;
    bool any = false;
    for (uint32_t k = begin; k < end; ++k) {
      x += Advance(sources_[k], size, fonts);
      // Trailing spaces stay out of the width, so they do not shift centred or right-aligned
      // lines.
      if (!sources_[k].space) trimmed = x;
      // The first glyph replaces the default 1, so a line of only 18-unit glyphs in a 36-unit text
      // gets 0.5 and less height; an empty line keeps 1.
      line.maxScale = any ? std::max(line.maxScale, SizeOf(sources_[k], size) / size)
                          : SizeOf(sources_[k], size) / size;
      any = true;
    }
    line.width = trimmed;
    if (line.width > maxWidth + 1e-3f) fits = false;
    lines_.push_back(line);
  };
  uint32_t begin = 0, i = 0;
  int64_t lastSpace = -1;
  float x = 0;
  while (i < n) {
    const Source& s = sources_[i];
    if (s.newline) {
      finish(begin, i);
      begin = ++i;
      x = 0;
      lastSpace = -1;
      continue;
    }
    const float adv = Advance(s, size, fonts);
    // An overflowing space does not break the line. Requiring i > begin gives each wrapped line at
    // least one source; without it a box narrower than one glyph would loop forever.
    if (wrap && !s.space && x + adv > maxWidth + 1e-3f && i > begin) {
      if (lastSpace >= begin) {
        // With advances of 10 and a width of 35, "ab cd" overflows at c (40): the line ends before
        // the space, which is dropped, and c is measured again as the next line's start.
        finish(begin, static_cast<uint32_t>(lastSpace));
        begin = i = static_cast<uint32_t>(lastSpace) + 1;
      } else {
        fits = false;  // a word wider than the box is cut
        finish(begin, i);
        begin = i;
      }
      x = 0;
      lastSpace = -1;
      continue;
    }
    if (s.space) lastSpace = i;
    x += adv;
    ++i;
  }
  // Runs even with nothing left, so empty text, or text ending in a newline, still has a last line
  // with height.
  finish(begin, n);
  return fits;
}

void TextLayout::Place(const FontLibrary& fonts, float size, const TextLayoutSettings& settings,
                       const Rect& rect) {
  laid_.clear();
  height_ = 0;
  width_ = 0;
  for (const Line& l : lines_) {
    height_ += fonts.lineHeight() * size * l.maxScale * settings.lineSpacing;
    width_ = std::max(width_, l.width);
  }
  // Relies on the enum's order: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(settings.alignment) % 3,
            row = static_cast<int>(settings.alignment) / 3;
  // Row 0, 1 or 2 puts none, half or all of the spare height above the text: 40 of text in a
  // height of 100 starts 30 down for row 1.
  float top = rect.max().y - (rect.size.y - height_) * 0.5f * static_cast<float>(row);
  for (const Line& l : lines_) {
    const float lineSize = size * l.maxScale;
    const float baseline = top - fonts.ascender() * lineSize;
    float x = rect.min.x + (rect.size.x - l.width) * 0.5f * static_cast<float>(column);
    for (uint32_t k = l.begin; k < l.end; ++k) {
      const Source& s = sources_[k];
      const TextSpan& span = spans_[s.span];
      const float glyphSize = SizeOf(s, size);
      const float units = glyphSize / fonts.unitsPerEm(span.style);
      LaidGlyph g;
      g.glyph = s.g.glyph;
      g.cluster = s.g.cluster;
      g.style = span.style;
      g.pen = {x + s.g.offset.x * units, baseline + s.g.offset.y * units};
      g.size = glyphSize;
      g.advance = s.g.advance * units;
      g.hasColor = span.hasColor;
      g.color = span.color;
      g.box = s.g.glyph == 0 && !s.space;
      laid_.push_back(g);
      x += g.advance;
    }
    // Must match the height sums above and in Layout, or alignment and auto-size would be off.
    top -= fonts.lineHeight() * lineSize * settings.lineSpacing;
  }
  if (laid_.empty()) {
    // Where a caret stands in an empty text.
    LaidGlyph g;
    g.cluster = static_cast<uint32_t>(shownLength_);
    g.size = size;
    g.pen = {rect.min.x + rect.size.x * 0.5f * static_cast<float>(column),
             rect.max().y -
                 (rect.size.y - fonts.lineHeight() * size) * 0.5f * static_cast<float>(row) -
                 fonts.ascender() * size};
    emptyCaret_ = g;
  }
}

void TextLayout::Layout(FontLibrary& fonts, const TextLayoutSettings& settings, const Rect& rect) {
  if (!settings.autoSize) {
    usedSize_ = settings.fontSize;
    BreakLines(fonts, usedSize_, settings.wrap, rect.size.x);
    Place(fonts, usedSize_, settings, rect);
    return;
  }
  // Kept at 1 or more because BreakLines divides by the size; it also wins when maxSize is smaller
  // than minSize.
  const float lo = std::max(1.0f, std::floor(settings.minSize));
  float size = std::max(lo, std::floor(settings.maxSize));
  // For 10 to 72 this tests 72 down to 11. Size 10 is then taken without a test, so text too big
  // for it overflows.
  for (; size > lo; size -= 1.0f) {
    if (!BreakLines(fonts, size, settings.wrap, rect.size.x)) continue;
    float h = 0;
    for (const Line& l : lines_) h += fonts.lineHeight() * size * l.maxScale * settings.lineSpacing;
    if (h <= rect.size.y + 1e-3f) break;
  }
  usedSize_ = size;
  // Needed when the loop ends at lo: lines_ then holds the breaks of a larger size, or of an
  // earlier layout if the loop never ran.
  BreakLines(fonts, size, settings.wrap, rect.size.x);
  Place(fonts, size, settings, rect);
}

glm::vec2 TextLayout::CaretPosition(uint32_t offset, float& lineSize) const {
  if (laid_.empty()) {
    lineSize = emptyCaret_.size;
    return emptyCaret_.pen;
  }
  // For "abc" with one glyph per letter, offset 1 gives the pen of b; offset 3 finds no glyph and
  // falls through to the end of the last one.
  for (const LaidGlyph& g : laid_)
    if (g.cluster >= offset) {
      lineSize = g.size;
      return g.pen;
    }
  const LaidGlyph& last = laid_.back();
  lineSize = last.size;
  return last.pen + glm::vec2(last.advance, 0.0f);
}

}  // namespace Engine::UI
