// Emitters authored in asset files.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/particles/ParticleTypes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Engine;

// Writes small asset trees into a temporary directory and loads them through Assets. The directory
// is declared before the loop and so outlives it.
class ParticleAssetsTest : public ::testing::Test {
 protected:
  // The type names in the JSON must be registered before a template that uses them is loaded. A
  // frame lasts 0.1 s.
  ParticleAssetsTest() : loop(std::make_unique<ManualClock>(0.1)) {
    RegisterCoreTypes();
    RegisterParticleTypes();
    EXPECT_TRUE(Assets::SetRoot(dir.path() / "assets"));
  }
  // Assets keeps its loaded content outside the fixture, so it is emptied here, before the
  // temporary directory and the loop are destroyed.
  ~ParticleAssetsTest() override { Assets::UnloadAll(); }
  // Puts members, the text of one or more JSON members, into the only component of Fx.json and
  // loads that template. The text follows a comma, so it must not be blank. Every call rewrites
  // the same file, and unloading first keeps an earlier version from being returned.
  Result<Ref<Template>> Load(const std::string& members) {
    Assets::UnloadAll();
    dir.Write("assets/templates/Fx.json",
              R"({"components": [{"type": "ParticleEmitter", )" + members + "}]}");
    return Assets::LoadTemplate("templates/Fx");
  }

  Airturn::Test::TempDir dir;
  LogCapture log;
  Loop loop;
};

TEST_F(ParticleAssetsTest, AnAuthoredBurstPlaysFromTheTemplate) {
  // Five frames reach 0.5 s, the whole duration. The first burst makes 20 particles, and the one
  // at 0.3 s is cut to 10 by maxParticles. Lifetimes of at least 1 s keep all 30 alive, so the
  // emitter has stopped emitting but still counts as playing.
  const auto fx = Load(R"("duration": 0.5, "looping": false, "maxParticles": 30, "rateOverTime": 0,
    "bursts": [{"time": 0, "count": 20}, {"time": 0.3, "count": 20}], "startLifetime": {"min": 1, "max": 2},
    "simulationSpace": "World", "shape": "Sphere", "blend": "Additive",
    "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]})");
  ASSERT_TRUE(fx) << fx.error;
  auto& e = *Instantiate(*fx.value).GetComponent<ParticleEmitter>();
  EXPECT_EQ(e.blend, ParticleBlend::Additive);
  loop.RunFrames(5);
  EXPECT_EQ(e.particleCount(), 30u);  // the second burst finds 10 places left
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsPlaying());
}

TEST_F(ParticleAssetsTest, FaultsNameTheMember) {
  // Each message starts with the path of the faulty member inside the file, array indexes counted
  // from 0: the second colour key, at 0.2 after 0.5, is reported as keys/1.
  const struct {
    std::string members, message;
  } faults[] = {
      {R"("maxParticles": 0)", "/components/0/maxParticles: must be 1 to 100000"},
      {R"("duration": 0)", "/components/0/duration: must be a positive number of seconds"},
      {R"("startLifetime": {"min": 0, "max": 1})",
       "/components/0/startLifetime: must be positive seconds"},
      {R"("duration": 1, "bursts": [{"time": 2}])",
       "/components/0/bursts/0/time: must lie within the duration"},
      {R"("colorOverLifetime": {"keys": [{"time": 0.5}, {"time": 0.2}]})",
       "/components/0/colorOverLifetime/keys/1/time: keys must be in time order"},
      {R"("shape": "Disc")", "/components/0/shape: unknown"},
  };
  for (const auto& f : faults) {
    const auto fx = Load(f.members);
    EXPECT_FALSE(fx) << f.members;
    EXPECT_NE(fx.error.find("assets/templates/Fx.json: " + f.message), std::string::npos)
        << fx.error;
  }
}

// A w × h PNG whose pixel (x, y), rows from the top, is (40x, 40y, 7, 200).
std::string Png(int w, int h) {
  // Colours wrap past 255, from x = 7 on (280 becomes 24). That does not matter to the larger
  // pictures, which are not read back.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.insert(rgba.end(), {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(40 * y), 7, 200});
  std::string png;
  // Captures nothing, so that it converts to the plain function pointer stb expects. The string
  // travels as the context argument, and appending works however many pieces arrive.
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                          static_cast<std::size_t>(size));
  };
  EXPECT_TRUE(stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4));
  return png;
}

TEST_F(ParticleAssetsTest, AnEmitterTakesItsTextureFromAPng) {
  dir.Write("assets/textures/Dot.png", Png(3, 2));
  dir.Write("assets/textures/Dot.json",
            R"({"type": "ParticleTexture", "file": "textures/Dot.png"})");
  const auto fx = Load(R"("texture": "@textures/Dot")");
  ASSERT_TRUE(fx) << fx.error;
  const ParticleTexture* t = Instantiate(*fx.value).GetComponent<ParticleEmitter>()->texture.Get();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  ASSERT_EQ(t->rgba().size(), 3u * 2u * 4u);
  // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, the last four of 24. Its value (80, 40, 7,
  // 200) shows that rows are stored from the top and that alpha is kept as written.
  const uint8_t* last = &t->rgba()[(1 * 3 + 2) * 4];  // column 2 of the second row
  EXPECT_EQ(std::vector<uint8_t>(last, last + 4), (std::vector<uint8_t>{80, 40, 7, 200}));
}

TEST_F(ParticleAssetsTest, ATextureThatCannotBeUsedNamesItsFileAndMember) {
  dir.Write("assets/textures/Words.png", "not a picture at all");
  // The first 60 bytes include the 8-byte PNG signature, so the file passes as a PNG and fails in
  // decoding. Words.png already fails at the signature.
  dir.Write("assets/textures/Cut.png", Png(8, 8).substr(0, 60));
  // One pixel wider than allowed, with a height of 1 to keep the file small.
  dir.Write("assets/textures/Huge.png", Png(Engine::Picture::kMostPixelsASide + 1, 1));
  const struct {
    std::string file, message;
  } faults[] = {
      {"textures/Missing.png", "textures/Bad.json: /file: cannot read \"textures/Missing.png\""},
      {"textures/Words.png", "textures/Bad.json: /file: \"textures/Words.png\" is not a PNG file"},
      {"textures/Cut.png", "textures/Bad.json: /file: cannot decode \"textures/Cut.png\""},
      {"textures/Huge.png", "textures/Bad.json: /file: larger than 2048 pixels a side"},
      {"../Outside.png", "textures/Bad.json: /file: expected a PNG path below the asset root"},
      {"", "textures/Bad.json: /file: expected a PNG path below the asset root"},
  };
  for (const auto& f : faults) {
    // Bad.json is rewritten for each fault, so what the last round loaded must go first.
    Assets::UnloadAll();
    dir.Write("assets/textures/Bad.json",
              R"({"type": "ParticleTexture", "file": ")" + f.file + "\"}");
    const auto texture = Assets::Load<ParticleTexture>("textures/Bad");
    EXPECT_FALSE(texture) << f.file;
    EXPECT_NE(texture.error.find(f.message), std::string::npos) << texture.error;
  }
  // An emitter naming it does not load either, and says why.
  const auto fx = Load(R"("texture": "@textures/Bad")");
  // Bad.json still holds what the loop's last round wrote, so the texture fails again, and its
  // error is passed up through the template that refers to it.
  EXPECT_FALSE(fx);
  EXPECT_NE(fx.error.find("textures/Bad.json: /file"), std::string::npos) << fx.error;
}

}  // namespace
