/*
 * Checks text layout, markup parsing and the quads built for drawing, without setting up a
 * renderer. Each test builds a TextScene, adds elements to its canvas and reads the result back
 * through layout() or BuildGeometry(). Tests change fields on a live component and ask again, so
 * they also rely on both calls reflecting the current field values. Layout numbers are in canvas
 * units, geometry positions in pixels.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIScenes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddElement;

struct TextScene {
  // Texts are shaped from the shipped fonts, whatever root an earlier test left behind.
  Status root = Assets::SetRoot(Airturn::Test::SourceDir() / "assets");
  // Members initialise in declaration order, so the asset root is set first and the loop exists
  // before ui binds to the system it is given.
  Loop loop;
  UISystem& ui = static_cast<UISystem&>(loop.AddSystem(std::make_unique<UISystem>()));
  Canvas& canvas = AddCanvas();

  // The element is centred on the canvas with its pivot in the middle, so positions in its rect
  // are measured from the box's centre.
  template <class T = Text>
  T& Add(const std::string& s, glm::vec2 size = {600, 400}) {
    auto& r = AddElement(canvas.sceneObject(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0, 0}, size);
    T& t = r.sceneObject().AddComponent<T>();
    t.text = s;
    return t;
  }
};

// Counts the glyphs laid out as a placeholder box; 0 means the fonts covered every character.
int Boxes(const TextLayout& l) {
  int n = 0;
  for (const LaidGlyph& g : l.glyphs()) n += g.box ? 1 : 0;
  return n;
}

TEST(Text, EveryLatinLetterOfTheThreeLanguagesHasAGlyphAndAMissingOneShowsABox) {
  TextScene s;
  Text& t = s.Add(
      "\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xA0\xC3\xA7\xC3\xB1\xC3\x91\xC2\xBF\xC2\xA1\xC5\x93\xC5\x92\xC2"
      "\xAB\xC2\xBB"
      "\xC3\xBC\xC3\xAF\xC3\xB4\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA\xE2\x80\x99");  // éèêàçñÑ¿¡œŒ«»üïôáíóú’
  EXPECT_EQ(Boxes(t.layout()), 0);
  // Twenty two-byte letters and one three-byte apostrophe make 43 bytes of UTF-8, which must give
  // 21 glyphs, one per character and not one per byte.
  EXPECT_EQ(t.layout().glyphs().size(), 21u);
  // The literal is split because b is a hex digit: written together, \xADb would be read as one
  // escape.
  t.text =
      "a\xE4\xB8\xAD"
      "b";  // a, a CJK ideograph DejaVu does not have, b
  ASSERT_EQ(t.layout().glyphs().size(), 3u);
  EXPECT_EQ(Boxes(t.layout()), 1);
  EXPECT_TRUE(t.layout().glyphs()[1].box);
  EXPECT_GT(t.layout().glyphs()[1].advance, 0.0f) << "the box takes room";
}

TEST(Text, WrapsAtSpacesAlignsAndCutsOnlyWordsWiderThanTheBox) {
  TextScene s;
  Text& t = s.Add("one two three four five six", {300, 400});
  t.fontSize = 40;
  EXPECT_GT(t.layout().lineCount(), 1);
  EXPECT_LE(t.layout().width(), 300.0f);
  // The same text that needed several lines at 300 units now stays on one, however wide it gets.
  t.wrap = false;
  EXPECT_EQ(t.layout().lineCount(), 1);
  t.wrap = true;
  t.text = "a\nb";
  EXPECT_EQ(t.layout().lineCount(), 2);
  // There is no space to break at, so a second line can only come from cutting inside the word.
  t.text = "Supercalifragilistic";
  t.fontSize = 60;
  EXPECT_GT(t.layout().lineCount(), 1) << "a word wider than the box is cut";
  // Alignment: the line's left edge in a 600-wide box.
  struct Case {
    TextAlignment a;
    float left;  // expected pen of the first glyph relative to the box
  };
  t.text = "Hi";
  t.fontSize = 40;
  const float w = [&] {
    t.alignment = TextAlignment::UpperLeft;
    return t.layout().width();
  }();
  // The box is 300 wide around its centre, so a line of width w starts at -150, -w/2 or 150 - w
  // for left, centre and right alignment.
  const Rect r = t.rectTransform().rect();
  for (const Case c :
       {Case{TextAlignment::UpperLeft, r.min.x}, Case{TextAlignment::MiddleCenter, -w / 2},
        Case{TextAlignment::LowerRight, r.max().x - w}}) {
    t.alignment = c.a;
    EXPECT_NEAR(t.layout().glyphs()[0].pen.x, c.left, 0.5f) << static_cast<int>(c.a);
  }
  t.alignment = TextAlignment::UpperLeft;
  const float topBaseline = t.layout().glyphs()[0].pen.y;
  t.alignment = TextAlignment::LowerLeft;
  // y grows upwards, so the lower baseline has the smaller value. One line of size 40 in a box 400
  // high leaves room for a drop of more than 200.
  EXPECT_LT(t.layout().glyphs()[0].pen.y, topBaseline - 200);
}

TEST(Text, AutoSizeTakesTheLargestSizeThatFits) {
  TextScene s;
  Text& t = s.Add("Victory!", {400, 100});
  t.autoSize = true;
  t.minSize = 10;
  t.maxSize = 200;
  const float size = t.layout().usedSize();
  EXPECT_LT(size, 200.0f);
  // The lower bound shows that the search did not simply settle on minSize, which is 10.
  EXPECT_GT(size, 30.0f);
  EXPECT_LE(t.layout().width(), 400.0f);
  EXPECT_LE(t.layout().height(), 100.0f);
  // The text fitted at more than 30, so a maximum of 20 is now the limit that decides, and the
  // result must equal it exactly.
  t.maxSize = 20;
  EXPECT_EQ(t.layout().usedSize(), 20.0f) << "never above the maximum";
}

TEST(RichText, TagsStyleTheTextAndUnknownTagsStayVisible) {
  std::string shown;
  std::vector<TextSpan> spans;
  ParseMarkup("a<b>b<i>c</i></b><color=#FF0000>d</color><size=50%>e</size><u>f</u></b>",
              FontStyle::Normal, shown, spans);
  // The known tags vanish; the unknown <u> pair stays, and so does the last </b>, which has no
  // open tag left to close.
  EXPECT_EQ(shown, "abcde<u>f</u></b>");
  ASSERT_GE(spans.size(), 5u);
  EXPECT_EQ(spans[0].style, FontStyle::Normal);
  EXPECT_EQ(spans[1].style, FontStyle::Bold);
  EXPECT_EQ(spans[2].style, FontStyle::BoldItalic);
  EXPECT_TRUE(spans[3].hasColor);
  EXPECT_EQ(spans[3].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(spans[4].scale, 0.5f);
  // A known tag with an unusable value is kept as text too. The output variables are reused, so
  // the comparison also requires ParseMarkup to replace the old contents, not append.
  ParseMarkup("<color=nonsense>x<size=-3>y", FontStyle::Normal, shown, spans);
  EXPECT_EQ(shown, "<color=nonsense>x<size=-3>y");

  TextScene s;
  RichText& t = s.Add<RichText>("<b>Go</b> <color=red>now</color>");
  // "Go now" has 6 glyphs because the space counts as one; index 5 is the w, inside the colour
  // tag.
  ASSERT_EQ(t.layout().glyphs().size(), 6u);
  EXPECT_EQ(t.layout().glyphs()[0].style, FontStyle::Bold);
  EXPECT_TRUE(t.layout().glyphs()[5].hasColor);
  Text& plain = s.Add("<b>Go</b>");
  EXPECT_EQ(plain.layout().glyphs().size(), 9u) << "plain text shows tags as written";
}

TEST(UIGeometry, ImagesBuildQuadsCutByTheirFillAndTextUsesTheAtlas) {
  TextScene s;
  auto& r = AddElement(s.canvas.sceneObject(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                       {0, 0}, {400, 100});
  UI::Image& bar = r.sceneObject().AddComponent<UI::Image>();
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  const UIGeometry& g = s.ui.BuildGeometry();
  ASSERT_EQ(g.vertices.size(), 4u);
  // 540-wide screen, canvas scale 0.5: the bar spans 170..370 px; a quarter fill ends at 220.
  EXPECT_NEAR(g.vertices[0].position.x, 170, 1e-3f);
  EXPECT_NEAR(g.vertices[2].position.x, 220, 1e-3f);
  // The texture coordinate is cut along with the quad, so a partial fill shows a quarter of the
  // picture and does not squeeze all of it in.
  EXPECT_NEAR(g.vertices[2].uv.x, 0.25f, 1e-6f);
  bar.fillAmount = 0;
  EXPECT_TRUE(s.ui.BuildGeometry().vertices.empty()) << "an empty fill draws nothing";
  bar.fillAmount = 1;
  s.Add("Ok");
  const UIGeometry& withText = s.ui.BuildGeometry();
  ASSERT_EQ(withText.batches.size(), 2u) << "the image, then the text's glyphs";
  // Two glyphs, each a quad of two triangles, take 2 × 6 = 12 indices.
  EXPECT_EQ(withText.batches[1].indexCount, 12u);
  EXPECT_EQ(withText.batches[1].texture.channels, 1);
  EXPECT_EQ(s.ui.fonts().cachedGlyphs(), 2u);
}

}  // namespace
