// Emitters authored in asset files.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleTypes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Engine;

class ParticleAssetsTest : public ::testing::Test {
 protected:
  ParticleAssetsTest() : loop(std::make_unique<ManualClock>(0.1)) {
    RegisterCoreTypes();
    RegisterParticleTypes();
    EXPECT_TRUE(Assets::SetRoot(dir.path() / "assets"));
  }
  ~ParticleAssetsTest() override { Assets::UnloadAll(); }
  AssetResult<Template> Load(const std::string& members) {
    Assets::UnloadAll();
    dir.Write("assets/templates/Fx.json", R"({"components": [{"type": "ParticleEmitter", )" + members + "}]}");
    return Assets::LoadTemplate("templates/Fx");
  }

  Airturn::Test::TempDir dir;
  LogCapture log;
  Loop loop;
};

TEST_F(ParticleAssetsTest, AnAuthoredBurstPlaysFromTheTemplate) {
  const auto fx = Load(R"("duration": 0.5, "looping": false, "maxParticles": 30, "rateOverTime": 0,
    "bursts": [{"time": 0, "count": 20}, {"time": 0.3, "count": 20}], "startLifetime": {"min": 1, "max": 2},
    "simulationSpace": "World", "shape": "Sphere", "blend": "Additive",
    "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]})");
  ASSERT_TRUE(fx) << fx.error;
  auto& e = *Instantiate(*fx.asset).GetComponent<ParticleEmitter>();
  EXPECT_EQ(e.blend, ParticleBlend::Additive);
  loop.RunFrames(5);
  EXPECT_EQ(e.particleCount(), 30u);  // the second burst finds 10 places left
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsPlaying());
}

TEST_F(ParticleAssetsTest, FaultsNameTheMember) {
  const struct {
    std::string members, message;
  } faults[] = {
      {R"("maxParticles": 0)", "/components/0/maxParticles: must be 1 to 100000"},
      {R"("duration": 0)", "/components/0/duration: must be a positive number of seconds"},
      {R"("startLifetime": {"min": 0, "max": 1})", "/components/0/startLifetime: must be positive seconds"},
      {R"("duration": 1, "bursts": [{"time": 2}])", "/components/0/bursts/0/time: must lie within the duration"},
      {R"("colorOverLifetime": {"keys": [{"time": 0.5}, {"time": 0.2}]})",
       "/components/0/colorOverLifetime/keys/1/time: keys must be in time order"},
      {R"("shape": "Disc")", "/components/0/shape: unknown"},
  };
  for (const auto& f : faults) {
    const auto fx = Load(f.members);
    EXPECT_FALSE(fx) << f.members;
    EXPECT_NE(fx.error.find("assets/templates/Fx.json: " + f.message), std::string::npos) << fx.error;
  }
}

}  // namespace
