/*
 * Shapes and lays out a string, then emits a quad per drawable glyph, four bars per missing one
 * and an optional caret. Work is cached in two stages: shaping is redone when the text or style
 * changes, layout also when the settings or rectangle do. Both the layout getter and the drawing
 * go through the same refresh, so they share one cached result, and both need a current UI system
 * for its fonts.
 */
#include "engine/ui/TextGraphic.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {
namespace {

bool Same(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.autoSize == b.autoSize && a.minSize == b.minSize && a.maxSize == b.maxSize &&
         a.lineSpacing == b.lineSpacing;
}

}  // namespace

TextLayoutSettings TextGraphic::settings() const {
  return TextLayoutSettings{fontSize, alignment, wrap, autoSize, minSize, maxSize, lineSpacing};
}

void TextGraphic::Refresh(FontLibrary& fonts, const Rect& rect) {
  // Copies of the shaped text and style are compared here, so callers may assign the fields
  // directly without notifying anyone.
  if (!shaped_ || text != shapedText_ || fontStyle != shapedStyle_) {
    shapedText_ = text;
    shapedStyle_ = fontStyle;
    if (rich()) {
      ParseMarkup(text, fontStyle, shown_, spans_);
    } else {
      shown_ = text;
      PlainSpans(text, fontStyle, spans_);
    }
    layout_.Shape(fonts, shown_, spans_);
    shaped_ = true;
    // New spans make the old layout stale even if the settings and rectangle still match, so the
    // check below must not return early.
    laid_ = false;
  }
  const TextLayoutSettings s = settings();
  if (laid_ && Same(s, laidSettings_) && rect.min == laidRect_.min && rect.size == laidRect_.size)
    return;
  layout_.Layout(fonts, s, rect);
  laidSettings_ = s;
  laidRect_ = rect;
  laid_ = true;
}

// Without a UI system this logs an error and returns the last layout, which is empty if none was
// ever made.
const TextLayout& TextGraphic::layout() {
  if (UISystem* ui = UISystem::Current())
    Refresh(ui->fonts(), rectTransform().rect());
  else
    Log::Error("Text " + name() + ": no UI system in the loop to lay it out");
  return layout_;
}

void TextGraphic::PopulateMesh(UIMeshBuilder& builder, const MeshContext& context) {
  UISystem* ui = UISystem::Current();
  if (!ui) return;
  FontLibrary& fonts = ui->fonts();
  Refresh(fonts, context.rect);
  const Color base = drawColor();
  const float ppu = context.pixelsPerUnit;
  const UITexture white{};
  for (const LaidGlyph& g : layout_.glyphs()) {
    // A glyph's own colour replaces the element's colour and tint but still fades with them: alpha
    // 1 under a base alpha of 0.5 draws at 0.5.
    Color c = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} : base;
    if (g.box) {
      // A visible stand-in for a character the font does not have.
      const float inset = g.size * 0.06f, t = std::max(1.0f / ppu, g.size * 0.06f);
      // Bars are at least one screen pixel thick: size 10 at one pixel per unit gives 1, not 0.6.
      const glm::vec2 lo = g.pen + glm::vec2(inset, 0.0f),
                      hi = g.pen + glm::vec2(g.advance - inset, g.size * 0.72f);
      const Rect bars[4] = {{lo, {hi.x - lo.x, t}},
                            {{lo.x, hi.y - t}, {hi.x - lo.x, t}},
                            {lo, {t, hi.y - lo.y}},
                            {{hi.x - t, lo.y}, {t, hi.y - lo.y}}};
      for (const Rect& b : bars) {
        Quad q;
        q.corners = {b.min, glm::vec2(b.min.x, b.max().y), b.max(), glm::vec2(b.max().x, b.min.y)};
        q.color = c;
        q.shapeRect = b;
        builder.Add(context, q, white);
      }
      continue;
    }
    // Glyphs are fetched at their size on screen, so size 20 at 1.5 pixels per unit asks for 30.
    // The atlas measures are then in pixels and are divided by `ppu` to return to canvas units.
    const int pixels = static_cast<int>(std::lround(g.size * ppu));
    const AtlasGlyph* a = fonts.Glyph(g.style, g.glyph, pixels);
    if (!a) continue;
    const glm::vec2 lo = g.pen + glm::vec2(a->bearing.x, a->bearing.y - a->size.y) / ppu;
    const glm::vec2 hi = lo + a->size / ppu;
    Quad q;
    q.corners = {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)};
    q.uvs = {a->uvMin, glm::vec2(a->uvMin.x, a->uvMax.y), a->uvMax,
             glm::vec2(a->uvMax.x, a->uvMin.y)};
    q.color = c;
    q.shade = UIShade::Alpha;
    q.shapeRect = {lo, hi - lo};
    const glm::vec2 screenPen(context.localToScreen * glm::vec4(g.pen, 0.0f, 1.0f));
    // Moves the glyph so that its pen falls on a whole pixel: a pen at 10.3 gets an offset of
    // -0.3.
    q.pixelOffset = glm::round(screenPen) - screenPen;
    builder.Add(context, q, fonts.atlas());
  }
  if (caretOffset >= 0) {
    float size = fontSize;
    const glm::vec2 pen = layout_.CaretPosition(static_cast<uint32_t>(caretOffset), size);
    // Dividing by `ppu` keeps the caret two screen pixels wide at any canvas scale; half of it
    // lies on each side of the pen.
    const float w = 2.0f / ppu;
    const Rect r{pen + glm::vec2(-w * 0.5f, fonts.descender() * size),
                 {w, (fonts.ascender() - fonts.descender()) * size}};
    Quad q;
    q.corners = {r.min, glm::vec2(r.min.x, r.max().y), r.max(), glm::vec2(r.max().x, r.min.y)};
    q.color = base;
    q.shapeRect = r;
    builder.Add(context, q, white);
  }
}

void TextGraphic::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "text", text);
  Field(v, "fontSize", fontSize);
  Field(v, "fontStyle", fontStyle);
  Field(v, "alignment", alignment);
  Field(v, "wrap", wrap);
  Field(v, "autoSize", autoSize);
  Field(v, "minSize", minSize);
  Field(v, "maxSize", maxSize);
  Field(v, "lineSpacing", lineSpacing);
}

}  // namespace Engine::UI
