// Feeds arbitrary bytes to the asset database as one file, loaded as a template, a data asset and
// a scene next to a few valid files it may refer to, as the PNG file a sprite and a particle
// texture name, and as the font the UI's texts are shaped and drawn with. A load either succeeds or
// returns its faults: it must never crash, and a failed load must leave no object alive.
//   build/fuzz/fuzz/fuzz_assets -dict=fuzz/assets.dict NEW_CORPUS_DIR fuzz/corpus/assets
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITypes.h"
#include "fuzz/FuzzSupport.h"
#include "tests/engine/assets/AssetTypes.h"

namespace {

// A load that fails must not change the number of live objects.
void CheckFailed(bool ok, std::size_t liveBefore) {
  if (!ok && Engine::Object::LiveCount() != liveBefore) std::abort();
}

// A picture that decodes keeps within the limits and holds all its pixels.
void CheckPicture(int width, int height, std::size_t bytes) {
  constexpr int kMost = Engine::Picture::kMostPixelsASide;
  if (width < 1 || height < 1 || width > kMost || height > kMost) std::abort();
  if (bytes != static_cast<std::size_t>(width) * height * 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Airturn::Test::RegisterAssetTestTypes();
  Engine::UI::RegisterUITypes();
  Engine::RegisterParticleTypes();
  const std::filesystem::path root = Airturn::Fuzz::Setup("assets") / "assets";
  Airturn::Fuzz::Put(root / "defs/G.json",
                     R"({"type": "Gadget", "name": "G", "prefab": "@templates/Coin"})");
  Airturn::Fuzz::Put(
      root / "templates/Coin.json",
      R"({"name": "Coin", "id": "c", "components": [{"type": "Probe", "id": "p", "target": "#c"}]})");
  Airturn::Fuzz::Put(root / "defs/S.json", R"({"type": "Sprite", "file": "f.png"})");
  Airturn::Fuzz::Put(root / "defs/T.json", R"({"type": "ParticleTexture", "file": "f.png"})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/f.json", Airturn::Fuzz::AsText(data, size));
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/f.png", Airturn::Fuzz::AsText(data, size));
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/fonts/DejaVuSans.ttf",
                     Airturn::Fuzz::AsText(data, size));
  const std::size_t baseline = Engine::Object::LiveCount();
  {
    Engine::Loop loop;
    // The root is run state: each loop's end puts it back to its default.
    if (!Engine::Assets::SetRoot(Airturn::Fuzz::Folder() / "assets")) std::abort();
    std::size_t live = Engine::Object::LiveCount();
    const auto t = Engine::Assets::LoadTemplate("f");
    CheckFailed(static_cast<bool>(t), live);
    if (t) Engine::Instantiate(*t);

    live = Engine::Object::LiveCount();
    CheckFailed(static_cast<bool>(Engine::Assets::Load<Airturn::Test::Gadget>("f")), live);

    live = Engine::Object::LiveCount();
    CheckFailed(static_cast<bool>(Engine::Assets::LoadScene("f")), live);

    live = Engine::Object::LiveCount();
    const auto sprite = Engine::Assets::Load<Engine::UI::Sprite>("defs/S");
    CheckFailed(static_cast<bool>(sprite), live);
    if (sprite) {
      const Engine::UITexture& t = sprite->texture();
      CheckPicture(t.width, t.height, static_cast<std::size_t>(t.width) * t.height * 4);
    }
    live = Engine::Object::LiveCount();
    const auto texture = Engine::Assets::Load<Engine::ParticleTexture>("defs/T");
    CheckFailed(static_cast<bool>(texture), live);
    if (texture) CheckPicture(texture->width(), texture->height(), texture->rgba().size());
    {
      // A font that loads is shaped and drawn; one that does not leaves boxes.
      Engine::UI::FontLibrary fonts;
      std::vector<Engine::UI::ShapedGlyph> glyphs;
      fonts.Shape("Level 12 \xc3\xa9\xe2\x86\x92", Engine::UI::FontStyle::Italic, 0, glyphs);
      for (const Engine::UI::ShapedGlyph& g : glyphs)
        (void)fonts.Glyph(Engine::UI::FontStyle::Italic, g.glyph, 24);
    }
    loop.RunFrame();
    Engine::Assets::UnloadAll();
  }
  if (Engine::Object::LiveCount() != baseline) std::abort();
  return 0;
}
