// The sky behind the scene, the hemisphere of ambient light, fog and blob shadows, on screen.
#include <cstdlib>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Loop.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using namespace Engine;
using Airturn::Test::AddCamera;
using Airturn::Test::AddMesh;

constexpr glm::ivec2 kSize{180, 320};

int Brightness(glm::u8vec4 p) { return int(p.r) + int(p.g) + int(p.b); }

// Projects a world point to the pixel it lands on. Dividing by w gives -1 to 1 on both axes; y is
// flipped because picture rows count from the top. In a 180×320 picture (0.5, 0.5) lands on column
// 0.75 * 180 = 135, row 0.25 * 320 = 80. Nothing is clamped, so the point must lie in front of the
// camera and inside its view.
glm::u8vec4 PixelAt(const Image& image, const Camera& camera, glm::vec3 world) {
  const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(world, 1);
  return image.Pixel(
      static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(image.width)),
      static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(image.height)));
}

// A GL loop off-screen, or a skip naming why there is none.
class SkyAndLight : public ::testing::Test {
 protected:
  // FAIL and GTEST_SKIP both return from SetUp, and GoogleTest then leaves out the test body, so
  // the tests can use `renderer` without a null check.
  void SetUp() override {
    auto opened = AddOffscreenRenderer(loop, kSize, 0);
    if (!opened) {
      // With this variable set a missing display is a failure, so a machine meant to have one
      // cannot pass by skipping.
      if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << opened.error;
      GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";
    }
    renderer = opened.value;
  }
  // The frame must run before the read: the pixels are those it drew, and later scene changes show
  // only after another call.
  Image Draw() {
    loop.RunFrames(1);
    return renderer->ReadPixels();
  }
  RenderSettings& Settings(Color ambient, Color groundAmbient) {
    RenderSettings& s = Airturn::Test::AddFrontLight({0, 0, 0, 1}, ambient);
    s.light.groundAmbient = groundAmbient;
    return s;
  }

  Loop loop;
  GlRenderer* renderer = nullptr;
};

TEST_F(SkyAndLight, TheSkyRunsFromHorizonToZenithWithItsSunAndStaysBehindMeshes) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0, 1});
  camera.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(-30, 0, 0))));  // up
  RenderSettings& s = Settings({0, 0, 0, 1}, {0, 0, 0, 1});
  s.sky.enabled = true;
  s.sky.zenith = {0, 0, 1, 1};
  s.sky.horizon = {1, 0, 0, 1};
  s.sky.sun = {1, 1, 1, 1};
  s.sky.sunDirection = {0.15f, 0.4f, 1};
  s.sky.sunSize = 4;
  s.sky.fogEnd = 0;  // no fog: the box keeps its own colour
  // atan(2.9 / 5) is about 30 degrees, the camera's upward tilt, so the box sits mid-picture,
  // clear of the rows read at the top and bottom.
  AddMesh(PrimitiveMesh::Box, {0, 2.9f, 5}, {0, 1, 0, 1});
  const Image image = Draw();

  const glm::u8vec4 top = image.Pixel(kSize.x / 2, 2);
  const glm::u8vec4 low = image.Pixel(kSize.x / 2, kSize.y - 3);
  EXPECT_GT(top.b, 200) << "straight up looks like the zenith";
  EXPECT_LT(top.r, 40);
  EXPECT_GT(low.r, 150) << "level looks like the horizon";
  EXPECT_GT(low.r, top.r + 100);
  // The sun has a direction but no position. The camera stands at the origin, so every positive
  // distance along that direction gives the same pixel.
  const glm::u8vec4 sun = PixelAt(image, camera, glm::normalize(glm::vec3(0.15f, 0.4f, 1)) * 50.0f);
  EXPECT_GT(sun.g, 240) << "the sun's disk is its own colour";
  const glm::u8vec4 box = PixelAt(image, camera, {0, 2.9f, 4.5f});
  EXPECT_EQ(box, glm::u8vec4(0, 0, 0, 255)) << "unlit, unfogged: the mesh hides the sky";
}

TEST_F(SkyAndLight, AmbientComesFromAboveAndBelowAndFogFadesFarMeshesTowardTheHorizon) {
  const Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0, 1});
  RenderSettings& s = Settings({0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1});
  // A flat box above the eye shows its underside, one below its top.
  AddMesh(PrimitiveMesh::Box, {-1, 1.5f, 6}, {1, 1, 1, 1}, {1, 0.1f, 1});
  AddMesh(PrimitiveMesh::Box, {-1, -1.5f, 6}, {1, 1, 1, 1}, {1, 0.1f, 1});
  // Two boxes alike but for their distance, against a sky whose horizon is green.
  s.sky.enabled = true;
  s.sky.horizon = {0, 1, 0, 1};
  s.sky.fogStart = 5;
  s.sky.fogEnd = 40;
  AddMesh(PrimitiveMesh::Box, {1, 0, 6}, {1, 0, 0, 1}, glm::vec3(0.5f));
  // Six times as far as the near box and six times as large (36 / 6 and 3 / 0.5), so both look
  // about equally big and fog makes the difference: the front faces lie at 5.75, just past
  // fogStart, and at 34.5, close to fogEnd.
  AddMesh(PrimitiveMesh::Box, {-7, 0, 36}, {1, 0, 0, 1}, glm::vec3(3));
  const Image image = Draw();

  const glm::u8vec4 under = PixelAt(image, camera, {-1, 1.45f, 6});
  const glm::u8vec4 top = PixelAt(image, camera, {-1, -1.45f, 6});
  EXPECT_GT(Brightness(top), Brightness(under) + 200);
  const glm::u8vec4 nearBox = PixelAt(image, camera, {1, 0, 5.75f});
  const glm::u8vec4 farBox = PixelAt(image, camera, {-7, 0, 34.5f});
  EXPECT_GT(farBox.g, nearBox.g + 100) << "far away, mostly fog";
  EXPECT_GT(nearBox.r, farBox.r);
}

TEST_F(SkyAndLight, ABlobShadowDarkensTheGroundBelowItsCasterAndFadesWithTheDrop) {
  // Six up, six back and tilted 45 degrees, the camera looks at the origin, on the top face of the
  // ground at y 0.
  Camera& camera = AddCamera({0, 6, -6}, {0, 0, 0, 1});
  camera.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));  // down
  Settings({1, 1, 1, 1}, {1, 1, 1, 1});
  AddMesh(PrimitiveMesh::Box, {0, -0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {20, 1, 20});
  const auto caster = [](glm::vec3 at) {
    SceneObject& o = SceneObject::Create("caster");
    o.transform().SetLocalPosition(at);
    BlobShadow& b = o.AddComponent<BlobShadow>();
    b.radius = 1;
    b.strength = 0.8f;
    b.height = 4;
    return &b;
  };
  BlobShadow* off = caster({0, 0.5f, 2});
  off->SetEnabled(false);  // the first enabled one counts
  BlobShadow* on = caster({-2, 0.5f, 0});
  Image image = Draw();

  // The reference brightness, 2.8 units or more from both casters, whose radius is 1. The slack of
  // 6 below is out of a possible 765.
  const int open = Brightness(PixelAt(image, camera, {0, 0, -2}));
  EXPECT_LT(Brightness(PixelAt(image, camera, {-2, 0, 0})), open * 0.4);
  EXPECT_GT(Brightness(PixelAt(image, camera, {-2, 0, 1.2f})), open - 6) << "past its rim";
  EXPECT_GT(Brightness(PixelAt(image, camera, {0, 0, 2})), open - 6) << "a disabled one";
  // Risen past the drop it reaches: gone.
  on->transform().SetLocalPosition({-2, 5, 0});
  image = Draw();
  EXPECT_GT(Brightness(PixelAt(image, camera, {-2, 0, 0})), open - 6);
}

}  // namespace
