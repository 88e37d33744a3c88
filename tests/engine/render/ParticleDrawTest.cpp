// Particles in the draw list and on screen.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/host/PngFile.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render/RenderScenes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Engine;
using Airturn::Test::AddCamera;

// One still particle of `size` at `at`, for ever.
ParticleEmitter& Still(glm::vec3 at, float size, Color color,
                       ParticleBlend blend = ParticleBlend::Alpha) {
  SceneObject& o = SceneObject::Create("sprite");
  o.SetActive(false);
  o.transform().SetPosition(at);
  auto& e = o.AddComponent<ParticleEmitter>();
  e.rateOverTime = 0;
  e.bursts = {{0, 1}};
  e.shape = ParticleShape::Point;
  e.startSpeed = {0, 0};
  e.startSize = {size, size};
  e.startColor = {color, color};
  e.startLifetime = {1000, 1000};
  e.blend = blend;
  o.SetActive(true);
  return e;
}

TEST(ParticleDraw, EmittersWithLiveParticlesAreBatchedAfterTheMeshesFarToNear) {
  Loop loop;
  Screen::SetSize({540, 960});
  auto& system = static_cast<RenderSystem&>(
      loop.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>())));
  AddCamera();
  ParticleEmitter& nearOne = Still({0, 0, 3}, 1, {1, 1, 1, 1});
  ParticleEmitter& farOne = Still({0, 0, 9}, 1, {1, 1, 1, 1});
  ParticleEmitter& onTop = Still({0, 0, 20}, 1, {1, 1, 1, 1});
  onTop.sortingOrder = 1;
  ParticleEmitter& hidden = Still({0, 0, 5}, 1, {1, 1, 1, 1});
  Still({0, 0, 5}, 1, {1, 1, 1, 1}).Stop();  // before it emitted: nothing to draw
  loop.RunFrame();
  hidden.sceneObject().SetActive(false);

  DrawList list;
  list.Build(loop.scene());
  ASSERT_EQ(list.particles.size(), 3u);
  EXPECT_EQ(list.particles[0].particles, &farOne.particles());
  EXPECT_EQ(list.particles[1].particles, &nearOne.particles());
  EXPECT_EQ(list.particles[2].particles, &onTop.particles());  // a higher order, last
  EXPECT_EQ(list.particles[1].model, nearOne.simulationToWorld());
  loop.RunFrame();
  EXPECT_EQ(static_cast<const NullRenderer&>(system.renderer()).lastParticleCount(), 3u);
}

bool Near(glm::u8vec4 p, glm::u8vec4 want, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(p[i]) - int(want[i])) > tolerance) return false;
  return true;
}

// The pixel of the picture where a point of the world lands.
glm::u8vec4 PixelAt(const Image& image, const Camera& camera, glm::vec3 world) {
  const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(world, 1);
  return image.Pixel(
      static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(image.width)),
      static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(image.height)));
}

TEST(GlRenderer, ParticlesAreSoftRoundSpritesDepthTestedAgainstTheScene) {
  constexpr glm::ivec2 kSize{270, 480};
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, kSize, 0);
  if (!opened) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << opened.error;
    GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";
  }
  GlRenderer* renderer = opened.value;
  const Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0.5f, 1});
  Airturn::Test::AddFrontLight({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1});
  Airturn::Test::AddMesh(PrimitiveMesh::Box, {0, 0, 6}, {1, 0, 0, 1}, glm::vec3(1.5f));
  Still({0, 1.6f, 5}, 1.6f, {1, 1, 1, 1});                            // above the box, in front
  Still({0, 0, 8}, 5, {0, 1, 0, 1});                                  // behind it: a rim shows
  Still({0, -1.6f, 5}, 1.6f, {0, 1, 0, 1}, ParticleBlend::Additive);  // below: adds to the blue
  loop.RunFrames(2);
  const Image image = renderer->ReadPixels();
  if (const char* keep = std::getenv("AIRTURN_KEEP_SCREENSHOT")) (void)WritePngFile(image, keep);
  const auto pixel = [&](glm::vec3 world) { return PixelAt(image, camera, world); };
  const glm::u8vec4 background{0, 0, 128, 255};

  // Soft and round: full in the middle, part way half out, nothing past the rim.
  EXPECT_TRUE(Near(pixel({0, 1.6f, 5}), {255, 255, 255, 255}, 8));
  const glm::u8vec4 half = pixel({0.4f, 1.6f, 5});
  EXPECT_GT(half.r, 120);
  EXPECT_LT(half.r, 220);
  EXPECT_TRUE(Near(pixel({0.9f, 1.6f, 5}), background, 2));
  // The box hides the sprite behind it, which shows around it.
  EXPECT_TRUE(Near(pixel({0, 0, 6}), {255, 0, 0, 255}, 4));
  EXPECT_GT(pixel({1.5f, 0, 8}).g, 80);
  // Additive: the green adds to the blue instead of covering it.
  const glm::u8vec4 added = pixel({0, -1.6f, 5});
  EXPECT_GT(added.g, 230);
  EXPECT_GT(added.b, 110);
}

TEST(GlRenderer, ATexturedParticleShowsItsPictureUprightTintedByItsColour) {
  constexpr glm::ivec2 kSize{270, 480};
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, kSize, 0);
  if (!opened) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << opened.error;
    GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";
  }
  const Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0, 1});
  // 4 × 4, rows from the top: a red top half; below, green on the left, nothing on the right.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      rgba.insert(rgba.end(), y < 2   ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                              : x < 2 ? std::initializer_list<uint8_t>{0, 255, 0, 255}
                                      : std::initializer_list<uint8_t>{0, 0, 0, 0});
  ParticleTexture texture;
  texture.SetPixels(4, 4, std::move(rgba));
  ParticleEmitter& e = Still({0, 0, 5}, 2, {1, 0.5f, 1, 1});
  e.texture = Ref(texture);
  loop.RunFrames(2);
  Image image = opened.value->ReadPixels();
  const auto pixel = [&](glm::vec3 world) { return PixelAt(image, camera, world); };
  EXPECT_TRUE(Near(pixel({0, 0.5f, 5}), {255, 0, 0, 255}, 4));       // top half
  EXPECT_TRUE(Near(pixel({-0.5f, -0.5f, 5}), {0, 128, 0, 255}, 4));  // green at half, tinted
  EXPECT_TRUE(Near(pixel({0.5f, -0.5f, 5}), {0, 0, 0, 255}, 2));     // see-through
  EXPECT_TRUE(Near(pixel({0, 1.3f, 5}), {0, 0, 0, 255}, 2));         // past the quad's edge

  // New pixels go up on the next frame: the same texture, all blue.
  texture.SetPixels(1, 1, {0, 0, 255, 255});
  loop.RunFrame();
  image = opened.value->ReadPixels();
  EXPECT_TRUE(Near(pixel({0.5f, -0.5f, 5}), {0, 0, 255, 255}, 4));
}

}  // namespace
