/*
 * Renders small scenes with real OpenGL and judges the pixels that come back. The first test goes
 * through Host::Run and reads the picture from a PNG file; the others attach an offscreen renderer
 * to a loop, add a scene, run a frame and then call ReadPixels. The checks cover placement,
 * lighting, depth, multisampling and the grouping of copies into one draw call. Colours are
 * compared with tolerances or thresholds where shading or edges come in, and exactly where only
 * the clear colour should show.
 */
#include "engine/render/gl/GlRenderer.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Loop.h"
#include "engine/host/Host.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/render/RenderScenes.h"
#include "tests/support/TestSupport.h"

namespace {

using Airturn::Test::AddCamera;
using Airturn::Test::AddFrontLight;
using Airturn::Test::AddMesh;
using Engine::PrimitiveMesh;

constexpr glm::ivec2 kSize{270, 480};

// Real OpenGL needs a display (Xvfb with Mesa's software renderer in CI). Where none can be
// opened the test is skipped, unless the run says a display must be there.
#define OPEN_OR_SKIP(renderer, loop, samples)                                                    \
  auto opened = Engine::AddOffscreenRenderer(loop, kSize, samples);                              \
  Engine::GlRenderer* renderer = opened.value;                                                   \
  if (!opened) {                                                                                 \
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << opened.error; \
    GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";            \
  }

// Asks for four channels whatever the file holds, so the buffer is w × h × 4 bytes. If the file
// cannot be opened, the image stays 0 × 0 with no pixels, and the caller's size check stops the
// test before a pixel is read.
Engine::Image Load(const std::filesystem::path& png) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
  Engine::Image image{w, h, {}};
  if (data) image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

// The limits on green and blue also shut out edge pixels mixed with a blue background.
bool IsRed(glm::u8vec4 p) { return p.r > 100 && p.g < 20 && p.b < 20; }

TEST(GlRenderer, ScreenshotOfARedBoxOnBlue) {
  Airturn::Test::TempDir dir;
  const auto png = dir.path() / "shot.png";
  Engine::HostOptions options;
  options.mode = Engine::HostMode::Screenshot;
  options.frames = 2;
  options.size = kSize;
  options.screenshot = png.string();
  options.assets = (Airturn::Test::SourceDir() / "assets").string();
  Engine::RegisterPhysicsTypes();
  options.prepare = [](Engine::Host&) {
    AddCamera({0, 0, 0}, {0, 0, 1, 1});
    AddFrontLight({0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1});
    AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1});
    return Engine::Status::Ok();
  };
  // Run reports failure through its status. With AIRTURN_REQUIRE_DISPLAY set that fails the test;
  // without it the test is skipped, so a machine with no display does not count as broken.
  if (const Engine::Status shot = Engine::Host::Run(options); !shot) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << shot.error;
    GTEST_SKIP() << shot.error << "; run under xvfb-run";
  }
  const Engine::Image image = Load(png);
  ASSERT_EQ(image.width, kSize.x);
  ASSERT_EQ(image.height, kSize.y);
  // The face turned to the camera takes ambient + light in full: 0.75 of red. Were the culling
  // turned round, the far face (ambient only, 0.25) would show instead.
  const glm::u8vec4 centre = image.Pixel(kSize.x / 2, kSize.y / 2);
  // 0.25 ambient + 0.5 light = 0.75, and 0.75 × 255 is about 191.
  EXPECT_NEAR(centre.r, 191, 3);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
  // The box's near face, at depth 4.5, reaches 0.5 from the axis, while the view there is about
  // 1.46 wide to each side. The corners must therefore hold the clear colour exactly.
  for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(kSize.x - 1, 0),
                            glm::ivec2(0, kSize.y - 1), glm::ivec2(kSize.x - 1, kSize.y - 1)})
    EXPECT_EQ(image.Pixel(corner.x, corner.y), glm::u8vec4(0, 0, 255, 255))
        << corner.x << "," << corner.y;
}

TEST(GlRenderer, BoxAtPlusXLandsInTheRightHalf) {
  Engine::Loop loop;
  // FAIL and GTEST_SKIP return from the function they stand in, so the macro has to be expanded in
  // the test body itself; a helper would return and let the test go on without a renderer. The -1
  // leaves the number of samples to the renderer.
  OPEN_OR_SKIP(renderer, loop, -1);
  AddCamera({0, 0, 0}, {0, 0, 1, 1});
  // At depth 8 the view reaches about 2.6 to each side, so 1.5 lands near 0.58 of the way from the
  // centre to the right edge, around column 213 of 270.
  AddMesh(PrimitiveMesh::Box, {1.5f, 0, 8}, {1, 0, 0, 1});
  loop.RunFrame();
  const Engine::Image image = renderer->ReadPixels();
  long sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (IsRed(image.Pixel(x, y))) {
        sumX += x;
        sumY += y;
        ++count;
      }
  // Must stop the test here, not just record a failure: the averages below divide by count.
  ASSERT_GT(count, 100);
  EXPECT_GT(sumX / count, image.width / 2 + 20);
  EXPECT_NEAR(static_cast<double>(sumY) / count, image.height / 2.0, 3.0)
      << "level with the camera";
  EXPECT_FALSE(IsRed(image.Pixel(image.width / 2, image.height / 2)));
}

TEST(GlRenderer, ChoosesNoMultisamplingOnASoftwareRasteriserUnlessAsked) {
  Engine::Loop loop;
  OPEN_OR_SKIP(renderer, loop, -1);
  if (renderer->software()) {
    EXPECT_EQ(renderer->samples(), 0);
  } else {
    EXPECT_GT(renderer->samples(), 0);
  }
}

TEST(GlRenderer, NearerMeshHidesFartherOneWhateverTheDrawOrder) {
  Engine::Loop loop;
  OPEN_OR_SKIP(renderer, loop, -1);
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  AddFrontLight({1, 1, 1, 1}, {0, 0, 0, 1});
  // The box is painted second and covers the centre too, so without the depth test its red would
  // replace the green.
  AddMesh(PrimitiveMesh::Sphere, {0, 0, 4}, {0, 1, 0, 1}).sortingOrder = -1;  // nearer, drawn first
  AddMesh(PrimitiveMesh::Box, {0, 0, 8}, {1, 0, 0, 1}, glm::vec3(4));
  loop.RunFrame();
  const Engine::Image image = renderer->ReadPixels();
  const glm::u8vec4 centre = image.Pixel(image.width / 2, image.height / 2);
  EXPECT_GT(centre.g, 200);
  EXPECT_EQ(centre.r, 0);
}

TEST(GlRenderer, EdgesAreSmoothedWhenMultisampled) {
  Engine::Loop loop;
  OPEN_OR_SKIP(renderer, loop, 4);
  // Four samples are a request that the driver may not meet, so the number actually obtained is
  // checked.
  if (renderer->samples() == 0) GTEST_SKIP() << "the driver offers no multisampling";
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  AddFrontLight({1, 1, 1, 1}, {0, 0, 0, 1});
  auto& box = AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 1, 1, 1});
  // Slanted edges cut through pixels all along their length, where upright ones could fall on
  // pixel borders. With a fully lit white face on black, grey values come from the edges alone.
  box.transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  loop.RunFrame();
  const Engine::Image image = renderer->ReadPixels();
  int partial = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (const int r = image.Pixel(x, y).r; r > 30 && r < 225) ++partial;
  EXPECT_GT(partial, 50) << renderer->samples() << " samples";
}

// A field of boxes and spheres, turned and stretched (the normals go through each copy's own
// matrix), with two see-through spheres in front.
std::vector<Engine::MeshRenderer*> BuildMixedField() {
  std::vector<Engine::MeshRenderer*> opaque;
  // Four columns by three rows, with boxes at even i and spheres at odd. For i = 7: a sphere at x
  // = 3 - 1.5 = 1.5, y = 1 - 1 = 0, z = 7 + 0.3 = 7.3, turned by 105° about X.
  for (int i = 0; i < 12; ++i) {
    const auto mesh = i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Box;
    const float shade = static_cast<float>(i) / 11.0f;
    auto& r =
        AddMesh(mesh,
                {static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1.0f,
                 7 + 0.3f * static_cast<float>(i % 3)},
                {shade, 1 - shade, 0.5f, 1}, {0.7f, 0.5f + 0.1f * static_cast<float>(i % 3), 0.6f});
    r.transform().SetLocalEulerAngles({15.0f * static_cast<float>(i), 25, 10});
    opaque.push_back(&r);
  }
  AddMesh(PrimitiveMesh::Sphere, {-0.4f, 0, 5}, {1, 1, 1, 0.5f}, glm::vec3(1.5f));
  AddMesh(PrimitiveMesh::Sphere, {0.4f, 0.2f, 4}, {1, 0.2f, 0.2f, 0.4f}, glm::vec3(1.2f));
  // The see-through pair is left out, so the caller can reorder the opaque meshes and leave the
  // blended run as it was.
  return opaque;
}

TEST(GlRenderer, CopiesOfAMeshGoInOneDrawAndLookAsIfDrawnOneByOne) {
  Engine::Loop loop;
  OPEN_OR_SKIP(renderer, loop, 0);
  AddCamera({0, 0, 0}, {0.1f, 0.1f, 0.2f, 1});
  AddFrontLight({0.7f, 0.7f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1});
  const std::vector<Engine::MeshRenderer*> opaque = BuildMixedField();
  // One sorting order: the boxes make one run, the spheres another, the see-through pair a third.
  loop.RunFrame();
  EXPECT_EQ(renderer->drawCalls(), 3u);
  const Engine::Image grouped = renderer->ReadPixels();
  // An order each, boxes and spheres taking turns: no two neighbours share a mesh.
  for (std::size_t i = 0; i < opaque.size(); ++i)
    opaque[i]->sortingOrder = static_cast<int32_t>(i) - 20;
  loop.RunFrame();
  // Twelve opaque draws plus one for the see-through pair make 13. The count covers the last frame
  // only; a running total would be 16.
  EXPECT_EQ(renderer->drawCalls(), opaque.size() + 1);
  const Engine::Image single = renderer->ReadPixels();
  ASSERT_EQ(grouped.rgba.size(), single.rgba.size());
  EXPECT_TRUE(grouped.rgba == single.rgba);
  // And the field is there: much of the picture is not the clear colour.
  const glm::u8vec4 clear = grouped.Pixel(0, 0);
  int covered = 0;
  for (int y = 0; y < grouped.height; ++y)
    for (int x = 0; x < grouped.width; ++x)
      if (grouped.Pixel(x, y) != clear) ++covered;
  // Two empty pictures would also match, so at least a tenth, 12,960 of 129,600 pixels, must
  // differ from the corner, which the field does not reach.
  EXPECT_GT(covered, grouped.width * grouped.height / 10);
}

}  // namespace
