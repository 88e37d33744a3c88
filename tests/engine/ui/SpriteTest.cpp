// Sprites read from PNG files when their asset loads: the pixels, the game's own coin, and the
// faults that name the file and the member.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/host/PngFile.h"
#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

using Engine::UI::Sprite;

class SpriteAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::RegisterCoreTypes();
    Engine::UI::RegisterUITypes();
    ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  }
  void TearDown() override { Engine::Assets::UnloadAll(); }
  // Rewrites one asset, then unloads so that the new text is read. An empty result means that it
  // loaded.
  std::string Error(const std::string& json) {
    dir.Write("assets/sprites/S.json", json);
    Engine::Assets::UnloadAll();
    return Engine::Assets::Load<Sprite>("sprites/S").error;
  }
  // The texel at column x, row y counted from the top of the picture.
  static glm::u8vec4 Texel(const Engine::UITexture& t, int x, int y) {
    // Texture rows are stored bottom first, so row y from the top is stored row height - 1 - y. In
    // a 2×3 texture (1, 2) is texel (3 - 1 - 2) * 2 + 1 = 1, at byte 4. Nothing checks the range
    // of x and y.
    const uint8_t* p = t.pixels + (static_cast<std::size_t>(t.height - 1 - y) * t.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  TempDir dir;
  Engine::LogCapture log;
};

TEST_F(SpriteAssets, APngBesideItIsDecodedWhenTheAssetLoads) {
  Engine::Image picture{2, 3, std::vector<uint8_t>(2 * 3 * 4, 0)};
  picture.rgba[0] = 255;  // top-left red
  picture.rgba[3] = 255;
  // An Image, unlike the texture, starts with its top row: column 1 of row 2 is pixel 5, so blue
  // is byte 22 and alpha byte 23.
  picture.rgba[(2 * 2 + 1) * 4 + 2] = 255;  // bottom-right blue, half transparent
  picture.rgba[(2 * 2 + 1) * 4 + 3] = 128;
  // Nothing has been written below the root yet, and the PNG needs its folder to be there.
  std::filesystem::create_directories(dir.path() / "assets/sprites");
  ASSERT_TRUE(Engine::WritePngFile(picture, (dir.path() / "assets/sprites/dot.png").string()));
  dir.Write("assets/sprites/Dot.json", R"({"type": "Sprite", "file": "sprites/dot.png"})");
  // The bare name finds the asset although its file lies in sprites/.
  const auto sprite = Engine::Assets::Load<Sprite>("Dot");
  ASSERT_TRUE(sprite) << sprite.error;
  const Engine::UITexture& t = sprite->texture();
  ASSERT_EQ(t.width, 2);
  ASSERT_EQ(t.height, 3);
  EXPECT_EQ(Texel(t, 0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(Texel(t, 1, 2), glm::u8vec4(0, 0, 255, 128));
  EXPECT_EQ(Texel(t, 1, 0), glm::u8vec4(0, 0, 0, 0));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SpriteAssets, TheGamesCoinIsARoundGoldPicture) {
  // Replaces the temporary root from SetUp with the game's own assets.
  ASSERT_TRUE(Engine::Assets::SetRoot(SourceDir() / "assets"));
  const auto coin = Engine::Assets::Load<Sprite>("Coin");
  ASSERT_TRUE(coin) << coin.error;
  const Engine::UITexture& t = coin->texture();
  ASSERT_EQ(t.width, 128);
  ASSERT_EQ(t.height, 128);
  // From the middle of the 128-pixel picture this corner is about 90 pixels away, the rim point
  // below 58 and the face point 34.
  EXPECT_EQ(Texel(t, 0, 0).a, 0);     // outside the disc
  EXPECT_EQ(Texel(t, 64, 6).a, 255);  // the rim
  const glm::u8vec4 face = Texel(t, 30, 64);
  EXPECT_EQ(face.a, 255);
  EXPECT_GT(face.r, face.b + 100);  // gold, not grey
}

TEST_F(SpriteAssets, AMissingOrBrokenPictureIsAFaultAtFile) {
  // The first four bytes match a PNG signature and the next four do not, so a check of the opening
  // letters alone would let it through.
  dir.Write("assets/sprites/broken.png", "\x89PNG not really");
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"type": "Sprite", "file": "sprites/none.png"})",
       "S.json: /file: cannot read \"sprites/none.png\": no such file"},
      {R"({"type": "Sprite", "file": "sprites/broken.png"})",
       "S.json: /file: \"sprites/broken.png\" is not a PNG file"},
      {R"({"type": "Sprite", "file": "../outside.png"})", "S.json: /file: expected a path below"},
      {R"({"type": "Sprite"})", "S.json: /file: a sprite names a PNG file"},
  };
  // The cases cover a file that is absent, one with wrong contents, a path that climbs out of the
  // root, and no "file" member at all.
  for (const Case& c : cases) {
    const std::string error = Error(c.json);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n" << error;
  }
}

TEST(Sprite, PixelsGivenByCodeNeedNoFile) {
  Engine::LogCapture log;
  Sprite sprite;
  // One column and two rows, given top row first: 1 to 4 are the top pixel and 5 to 8 the bottom
  // one. No asset root is set and no types are registered here.
  sprite.SetPixels(1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  const Engine::UITexture& t = sprite.texture();
  EXPECT_EQ(t.height, 2);
  EXPECT_EQ(t.pixels[0], 5);  // the bottom row goes first
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Airturn::Test
