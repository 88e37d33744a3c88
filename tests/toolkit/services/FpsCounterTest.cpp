// The frame-rate counter on real time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/services/FpsCounter.h"

namespace Airturn::Test {
namespace {

using Toolkit::FpsCounter;
using Toolkit::TextWrapper;

// The manual clock moves on by 1/60 s each frame, so a correct counter reads about 60 however fast
// the test machine is. The loop is declared first, so it is built before the objects and outlives
// them.
struct FpsRig {
  Engine::Loop loop{std::make_unique<Engine::ManualClock>(1.0 / 60)};
  TextWrapper& text = Engine::SceneObject::Create("label").AddComponent<TextWrapper>();
  FpsCounter& fps = Engine::SceneObject::Create("fps").AddComponent<FpsCounter>();

  explicit FpsRig(bool visible) {
    fps.targetText = &text;
    fps.startVisible = visible;
  }
  // Frames until the text is next written, and the text.
  int FramesToNextValue(int limit = 200) {
    // Emptying the text makes the next write visible even when it repeats the same number. If
    // nothing is written within the limit, the result is -1.
    text.SetText("");
    for (int i = 1; i <= limit; ++i) {
      loop.RunFrame();
      if (!text.text().empty()) return i;
    }
    return -1;
  }
};

TEST(FpsCounter, ShowsSixtyAboutOncePerSecondAlsoWhenTimeStands) {
  FpsRig rig(true);
  Engine::Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) {
    const int frames = rig.FramesToNextValue();
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_NEAR(std::atoi(rig.text.text().c_str()), 60, 1);
    EXPECT_EQ(rig.fps.lastFpsValueStr, rig.text.text());
  }
}

TEST(FpsCounter, HiddenItNeitherCountsNorShowsAndGoesOnWhenShownAgain) {
  FpsRig rig(false);
  rig.loop.RunFrame();  // first frame hides it
  EXPECT_FALSE(rig.fps.sceneObject().activeSelf());
  EXPECT_EQ(rig.FramesToNextValue(120), -1);
  EXPECT_EQ(rig.fps.frameCount, 0);

  rig.fps.ToggleVisibility();
  rig.loop.RunFrames(30);
  rig.fps.ToggleVisibility();
  rig.loop.RunFrames(100);
  // The 30 shown frames stay counted while the 100 hidden ones add nothing. About 60 frames make
  // one refresh, so 60 - 30 = 30 remain, which the last check measures.
  EXPECT_EQ(rig.fps.frameCount, 30);  // kept while hidden
  rig.fps.ToggleVisibility();
  EXPECT_NEAR(rig.FramesToNextValue(), 30, 2);
}

}  // namespace
}  // namespace Airturn::Test
