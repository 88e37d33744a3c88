#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine::UI {

class FontLibrary;

/// What plain and rich text have in common: a string shown in the element's rectangle in the
/// DejaVu Sans family, aligned, wrapped at spaces (a word wider than the box is cut), and with
/// `autoSize` at the largest whole size from `maxSize` down to `minSize` that fits. A
/// character the font lacks shows as a hollow box. Changing `text` (or anything else) is
/// noticed on the next layout; the text is shaped again only when it changed.
class TextGraphic : public Graphic {
  AIRTURN_OBJECT(TextGraphic, Graphic)

 public:
  std::string text;
  float fontSize = 36;  ///< canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  bool autoSize = false;
  float minSize = 10;
  float maxSize = 72;
  float lineSpacing = 1;
  /// Run time: a caret is drawn before this byte of the text; -1 for none.
  int32_t caretOffset = -1;

  /// The layout for the element's current rectangle (shaped and laid out now if stale).
  const TextLayout& layout();
  void PopulateMesh(UIMeshBuilder& builder, const MeshContext& context) override;
  void Reflect(FieldVisitor& v) override;

 protected:
  virtual bool rich() const = 0;

 private:
  void Refresh(FontLibrary& fonts, const Rect& rect);
  TextLayoutSettings settings() const;

  std::string shown_;
  std::string shapedText_;
  std::vector<TextSpan> spans_;
  TextLayout layout_;
  bool shaped_ = false;
  FontStyle shapedStyle_ = FontStyle::Normal;
  TextLayoutSettings laidSettings_;
  Rect laidRect_;
  bool laid_ = false;
};

}  // namespace Engine::UI
