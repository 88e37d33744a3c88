// Every file an asset names is read one way: inside the asset root, a regular file, under the cap
// of its kind, decoded by the loader its extension picks, once per path until the assets unload.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

namespace fs = std::filesystem;

// Encodes a w×h picture whose bytes are all 200, alpha included. stb hands the encoded bytes to
// `append` with &png as its context, so no file is involved.
std::string Png(int w, int h) {
  const std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 200);
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                          static_cast<std::size_t>(size));
  };
  EXPECT_TRUE(stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4));
  return png;
}

// A mono 16-bit WAV of `frames` silent frames at 8000 Hz.
std::string Wav(uint32_t frames) {
  // The comma operator runs its operands left to right, which fixes the order of the fields. The
  // header takes 44 bytes and the RIFF size leaves out the first 8 of the whole: 800 frames make
  // 1600 data bytes, a RIFF size of 1636 and a string of 1644.
  std::string w;
  // Low byte first, as WAV requires: 8000 is 0x1F40 and goes out as 40 1F 00 00.
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto u16 = [&](uint16_t v) {
    w += static_cast<char>(v & 0xff), w += static_cast<char>(v >> 8);
  };
  w += "RIFF", u32(36 + frames * 2), w += "WAVEfmt ", u32(16), u16(1), u16(1), u32(8000),
      u32(16000), u16(2), u16(16), w += "data", u32(frames * 2);
  return w + std::string(frames * 2, '\0');
}

// One kind of asset that names a file: how to author it, and a good file of its kind.
struct Kind {
  // Goes into the asset's JSON as its "type"; the extension below includes its dot.
  const char* type;
  const char* extension;
  std::string good;
};

class AssetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::RegisterCoreTypes();
    Engine::UI::RegisterUITypes();
    Engine::RegisterParticleTypes();
    Engine::RegisterAudioTypes();
    ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  }
  // The loaded assets outlive a fixture, so they are dropped here; otherwise a file kept under a
  // path such as "f/p.png" could answer for another test's file.
  void TearDown() override { Engine::Assets::UnloadAll(); }

  // The error of loading an asset of `kind` that names `file`.
  std::string Error(const Kind& kind, const std::string& file) {
    // Each call overwrites the same asset, so the unload must come before the load or the earlier
    // one could be returned. An empty result means the load succeeded. `file` is pasted in
    // unescaped and must hold no quote or backslash.
    dir.Write("assets/a/A.json",
              std::string(R"({"type": ")") + kind.type + R"(", "file": ")" + file + "\"}");
    Engine::Assets::UnloadAll();
    return Engine::Assets::Load<Engine::DataAsset>("a/A").error;
  }

  TempDir dir;
  Engine::LogCapture log;
};

TEST_F(AssetFiles, HostileFilesFailTheLoadNamingTheFileAndMember) {
  const Kind kinds[] = {
      {"Sprite", ".png", Png(2, 2)},
      {"ParticleTexture", ".png", Png(2, 2)},
      {"AudioClip", ".wav", Wav(800)},
  };
  // A second temporary folder, so that a link into it really leaves the asset root.
  TempDir outside;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.type);
    const std::string ext = kind.extension;
    const fs::path root = dir.path() / "assets";
    // Each case's file, made under the root as "f/<name><ext>".
    const auto at = [&](const std::string& name) { return root / "f" / (name + ext); };
    dir.Write("assets/f/good" + ext, kind.good);
    // If the good file failed too, the failures below would prove nothing about their own causes.
    ASSERT_EQ(Error(kind, "f/good" + ext), "") << "the good file loads";

    // Opening a FIFO that has no writer blocks a plain read, so a loader that opened the file
    // before checking its type would hang here instead of failing.
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    fs::create_directory(at("folder"));
    // The target holds good bytes, so only its place can make the load fail.
    fs::create_symlink(outside.Write("secret" + ext, kind.good), at("out"));
    fs::create_symlink(at("good"), at("in"));
    dir.Write("assets/f/big" + ext, "");
    // One byte over the cap: 16 * 1048576 + 1 = 16777217. The empty file is written first because
    // resize_file needs an existing one.
    fs::resize_file(at("big"), (std::size_t{16} << 20) + 1);
    // 40 bytes keep the start of each format valid. A PNG keeps its 8-byte signature and 25-byte
    // header chunk, so it fails in decoding and not as a foreign file; a WAV stops right after the
    // word "data", before its size.
    dir.Write("assets/f/cut" + ext, kind.good.substr(0, 40));
    dir.Write("assets/f/text" + ext, "plain words, not a file of this kind");
    // Good bytes under a wrong extension: the name alone must be enough to refuse it.
    dir.Write("assets/f/good.bmp", kind.good);

    const struct {
      std::string file, reason;
    } cases[] = {
        {"f/fifo" + ext, "not a regular file"},
        {"f/folder" + ext, "not a regular file"},
        {"f/none" + ext, "no such file"},
        {"f/out" + ext, "leads outside the asset root assets (through a symbolic link)"},
        {"f/big" + ext, "larger than 16 MiB"},
        {"f/cut" + ext, ext == ".png" ? "cannot decode" : "not a readable WAV"},
        {"f/text" + ext, ext == ".png" ? "is not a PNG file" : "not a readable WAV"},
        {"f/good.bmp", ext == ".png" ? "is not a PNG file (\".png\")" : "is not a WAV or Ogg"},
    };
    for (const auto& c : cases) {
      const std::string error = Error(kind, c.file);
      // The message must lead to the asset's own file and to the member in it, whatever the reason
      // that follows.
      EXPECT_NE(error.find("assets/a/A.json: /file: "), std::string::npos)
          << c.file << ": " << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    EXPECT_EQ(Error(kind, "f/in" + ext), "") << "a link that stays inside the root is followed";
    // Sprite and ParticleTexture share ".png", so without this the second round's mkfifo and
    // symlinks would fail on names that already exist.
    fs::remove_all(root / "f");
  }
}

TEST_F(AssetFiles, SpritesHaveThePixelLimitOfEveryPicture) {
  // The limit itself is allowed: 2049 pixels fail and 2048 load. One row keeps both files small.
  dir.Write("assets/f/wide.png", Png(Engine::Picture::kMostPixelsASide + 1, 1));
  dir.Write("assets/f/edge.png", Png(Engine::Picture::kMostPixelsASide, 1));
  EXPECT_NE(
      Error({"Sprite", ".png", {}}, "f/wide.png").find("/file: larger than 2048 pixels a side"),
      std::string::npos);
  EXPECT_EQ(Error({"Sprite", ".png", {}}, "f/edge.png"), "");
}

TEST_F(AssetFiles, AFileIsDecodedOncePerPathUntilTheAssetsUnload) {
  dir.Write("assets/f/p.png", Png(2, 2));
  const auto first = Engine::Assets::LoadPicture("f/p.png");
  ASSERT_TRUE(first) << first.error;
  // A different size, so the width read later tells which of the two files was decoded.
  dir.Write("assets/f/p.png", Png(3, 1));
  EXPECT_EQ(Engine::Assets::LoadPicture("f/p.png").value, first.value) << "kept, not read again";
  Engine::Assets::UnloadAll();
  const auto after = Engine::Assets::LoadPicture("f/p.png");
  ASSERT_TRUE(after) << after.error;
  EXPECT_EQ(after->width, 3) << "read afresh once the assets unloaded";

  // Two assets naming one file share its decoded pixels.
  dir.Write("assets/a/T1.json", R"({"type": "ParticleTexture", "file": "f/p.png"})");
  dir.Write("assets/a/T2.json", R"({"type": "ParticleTexture", "file": "f/p.png"})");
  const auto t1 = Engine::Assets::Load<Engine::ParticleTexture>("a/T1");
  const auto t2 = Engine::Assets::Load<Engine::ParticleTexture>("a/T2");
  ASSERT_TRUE(t1 && t2) << t1.error << t2.error;
  // Equal addresses show that both assets refer to one pixel buffer, not to two equal copies.
  EXPECT_EQ(&t1->rgba(), &t2->rgba());
}

// A font that cannot be opened gives an empty string and no error, so a caller that depends on the
// contents checks the size.
std::string ShippedFont() {
  std::ifstream in(SourceDir() / "assets/fonts/DejaVuSans.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(AssetFiles, FontsAreReadAndCheckedLikeEveryAssetFile) {
  const std::string font = ShippedFont();
  ASSERT_GT(font.size(), 100'000u);
  TempDir outside;
  const fs::path root = dir.path() / "assets";
  dir.Write("assets/fonts/good.ttf", font);
  dir.Write("assets/fonts/cut.ttf", font.substr(0, 40));
  dir.Write("assets/fonts/text.otf", "plain words, not a font");
  dir.Write("assets/fonts/big.ttf", "");
  fs::resize_file(root / "fonts/big.ttf", (std::size_t{16} << 20) + 1);
  // A real font again, refused for its extension alone.
  dir.Write("assets/fonts/font.png", font);
  fs::create_symlink(outside.Write("secret.ttf", font), root / "fonts/out.ttf");
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"fonts/none.ttf", "cannot read \"fonts/none.ttf\": no such file"},
      {"fonts/big.ttf", "cannot read \"fonts/big.ttf\": larger than 16 MiB"},
      {"fonts/out.ttf", "leads outside the asset root assets (through a symbolic link)"},
      {"fonts/cut.ttf", "\"fonts/cut.ttf\" is not a TrueType or OpenType font"},
      {"fonts/text.otf", "\"fonts/text.otf\" is not a TrueType or OpenType font"},
      {"fonts/font.png", "is not a TrueType or OpenType font (\".ttf\", \".otf\")"},
  };
  for (const auto& c : cases) {
    // Called directly, without an asset in between, so these messages name the font's path and no
    // JSON member.
    const auto loaded = Engine::Assets::LoadFont(c.file);
    EXPECT_FALSE(loaded) << c.file;
    EXPECT_NE(loaded.error.find(c.error), std::string::npos) << c.file << ": " << loaded.error;
  }

  const auto first = Engine::Assets::LoadFont("fonts/good.ttf");
  ASSERT_TRUE(first) << first.error;
  EXPECT_EQ(first->bytes, font);
  dir.Write("assets/fonts/good.ttf", "replaced");
  EXPECT_EQ(Engine::Assets::LoadFont("fonts/good.ttf").value, first.value) << "kept by path";
  Engine::Assets::UnloadAll();
  // The file now holds the word "replaced", so a failure here proves that it was read again.
  EXPECT_FALSE(Engine::Assets::LoadFont("fonts/good.ttf")) << "read afresh once unloaded";
}

TEST_F(AssetFiles, TextsShapeFromTheRootsFontsOrShowBoxesWhenTheyAreMissing) {
  {
    // No font file exists yet. Glyph 0 is the one a TrueType font shows for a character it lacks.
    Engine::UI::FontLibrary none;
    std::vector<Engine::UI::ShapedGlyph> glyphs;
    none.Shape("ab", Engine::UI::FontStyle::Normal, 0, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].glyph, 0u) << "a box";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "fonts: cannot read \"fonts/DejaVuSans.ttf\": no such file; texts show "
                        "boxes"),
              1u);
  }
  dir.Write("assets/fonts/DejaVuSans.ttf", ShippedFont());
  // A new library for the same path. No unload comes between, so this also relies on the earlier
  // failed read not being remembered.
  Engine::UI::FontLibrary fonts;
  std::vector<Engine::UI::ShapedGlyph> glyphs;
  fonts.Shape("ab", Engine::UI::FontStyle::Normal, 0, glyphs);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NE(glyphs[0].glyph, 0u);
  EXPECT_NE(glyphs[0].glyph, glyphs[1].glyph);
  EXPECT_NE(fonts.Glyph(Engine::UI::FontStyle::Normal, glyphs[0].glyph, 24), nullptr);
  // The bold face's file is missing: bold texts fall back to the regular face, not to boxes.
  glyphs.clear();
  fonts.Shape("a", Engine::UI::FontStyle::Bold, 0, glyphs);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_NE(glyphs[0].glyph, 0u);
}

}  // namespace
}  // namespace Airturn::Test
