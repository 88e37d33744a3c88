/*
 * Runs a number counter and a level gauge through real engine frames and checks what they hold and
 * show. Each test builds a scene struct, whose loop comes first so that it exists before any scene
 * object is created. Tests set the public fields, give a value or target through Init,
 * SetTargetValue or QuickResetToLevel, then step frames and read the result back. Expected values
 * follow from the number of frames run, at 1/60 s a frame.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

using Engine::SceneObject;
using Toolkit::UI::UIIncrementableCounter;
using Toolkit::UI::UIIncrementableGauge;

// Must match the loop's frame length, because the gauge tests work out their expected values from
// it.
constexpr double kFrame = 1.0 / 60.0;

// Members initialise in declaration order, so the object exists before its components and the
// components before the constructor links the wrapper to the counter.
struct CounterScene {
  Engine::Loop loop;  // 1/60 s frames
  SceneObject& o = SceneObject::Create("Counter");
  Engine::UI::Text& text = o.AddComponent<Engine::UI::Text>();
  Toolkit::TextWrapper& wrapper = o.AddComponent<Toolkit::TextWrapper>();
  UIIncrementableCounter& counter = o.AddComponent<UIIncrementableCounter>();
  std::unique_ptr<Engine::AnimationStateMachine> machine =
      std::make_unique<Engine::AnimationStateMachine>();
  // Null until AddAnimator runs. Set dereferences it, so a test must call AddAnimator first.
  Engine::AnimationController* animator = nullptr;

  CounterScene() { counter.text = &wrapper; }
  void AddAnimator() {
    machine->parameters = {{"Increment"}, {"Decrement"}};
    machine->states.emplace_back().name = "Idle";
    // The animator sits on an object of its own, so a test can deactivate it while the counter
    // stays active.
    animator = &SceneObject::Create("Anim").AddComponent<Engine::AnimationController>();
    animator->stateMachine = machine.get();
    animator->Rebind();
    counter.animator = animator;
  }
  bool Set(const char* trigger) const {
    return animator->IsTriggerSet(Engine::AnimationController::StringToHash(trigger));
  }
  // Runs frames until `seconds` of unscaled time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (Engine::Time::unscaledTime() - from < seconds - 1e-9) loop.RunFrame();
  }
};

TEST(UIIncrementableCounter, InitShowsAtOnceAndFiresNothing) {
  CounterScene s;
  s.AddAnimator();
  s.loop.RunFrame();
  s.counter.Init(5);
  EXPECT_EQ(s.text.text, "5");
  EXPECT_FALSE(s.Set("Increment"));
  // Writing past the counter makes a stray update visible: if the next frame wrote again, the text
  // would return to "5".
  s.text.text = "untouched";
  s.loop.RunFrame();
  EXPECT_EQ(s.text.text, "untouched") << "idle: the next frame does nothing";
}

TEST(UIIncrementableCounter, WaitsItsDelayThenRunsOverItsDurationOnUnscaledTime) {
  CounterScene s;
  s.counter.delay = 0.5f;
  s.counter.incDuration = 1;
  s.loop.RunFrame();
  Engine::Time::SetTimeScale(0);  // a paused game does not stop it
  const double start = Engine::Time::unscaledTime();
  s.counter.SetTargetValue(100);
  // RunUntil measures from `start`, so 0.45, 1.0 and 1.5 are points on one timeline and do not add
  // up.
  s.RunUntil(start, 0.45);
  EXPECT_EQ(s.counter.currentValue(), 0);
  s.RunUntil(start, 1.0);
  // At 1.0 s the delay has used 0.5 s and the run has had half of its 1 s, hence about 50 of 100;
  // the tolerance covers rounding and the frame step.
  EXPECT_NEAR(static_cast<double>(s.counter.currentValue()), 50, 1);
  s.RunUntil(start, 1.5);
  EXPECT_EQ(s.counter.currentValue(), 100);
  EXPECT_EQ(s.text.text, "100");
  // The scale is set through a static call and not through the scene, so the test puts it back
  // itself.
  Engine::Time::SetTimeScale(1);
}

TEST(UIIncrementableCounter, TriggersCompareWithTheOldTargetAndTheSameTargetChangesNothing) {
  CounterScene s;
  s.AddAnimator();
  s.counter.incDuration = 1;
  s.loop.RunFrame();
  s.counter.Init(500);
  s.counter.SetTargetValue(100);
  EXPECT_TRUE(s.Set("Decrement"));
  // Ten frames are about 0.17 s, so the one-second run from 500 to 100 is still under way when the
  // same target arrives again.
  s.loop.RunFrames(10);
  const double changed = s.counter.lastTargetChangeTime;
  s.counter.SetTargetValue(100);
  EXPECT_EQ(s.counter.lastTargetChangeTime, changed) << "the run goes on undisturbed";
  s.counter.SetTargetValue(200);  // shown value still far above 200
  EXPECT_TRUE(s.Set("Increment"));
  // The earlier Decrement must not stay set beside Increment, or the animator would hold two
  // opposite requests.
  EXPECT_FALSE(s.Set("Decrement"));
  // An animator whose own object is inactive is left alone; the number still runs.
  s.animator->ResetTrigger(Engine::AnimationController::StringToHash("Increment"));
  s.animator->sceneObject().SetActive(false);
  s.counter.SetTargetValue(300);
  EXPECT_FALSE(s.Set("Increment"));
  // Ninety frames are 1.5 s, enough for the one-second run to end exactly on its target.
  s.loop.RunFrames(90);
  EXPECT_EQ(s.counter.currentValue(), 300);
}

TEST(UIIncrementableCounter, FormatsPlainLocalisedAndMarked) {
  CounterScene s;
  s.loop.RunFrame();
  // With `localized` set, `format` is a key to look up; a key with no entry shows between # marks.
  struct Case {
    const char* format;
    bool localized;
    int64_t value;
    const char* shown;
  };
  auto locale = std::make_unique<Toolkit::Localization::LocaleDef>();
  locale->keys.Set("LEVEL", "Niveau {0}");
  locale->keys.Set("POINTS", "{0:N0} pts");
  // A separator that differs from the usual comma proves that the marks come from the locale:
  // 1234567 becomes 1.234.567.
  locale->groupSeparator = ".";
  auto list = std::make_unique<Toolkit::Localization::LocalesList>();
  list->locales.emplace_back(locale.get());
  auto& manager = SceneObject::Create("Localization")
                      .AddComponent<Toolkit::Localization::LocalizationManager>();
  manager.localesList = list.get();
  manager.SetLanguage(Engine::SystemLanguage::English);
  const Case cases[] = {
      {"", false, -42, "-42"},
      {"{0}°", false, 720, "720°"},
      {"{0:N0} pts", false, 1234567, "1.234.567 pts"},  // the language's marks, format or key
      {"{0} of {1}", false, 3, "3 of {1}"},  // not a format as a whole: only {0} is filled
      {"LEVEL", true, 7, "Niveau 7"},
      {"POINTS", true, 1234567, "1.234.567 pts"},  // the language's marks
      {"MISSING", true, 7, "#MISSING#"},
  };
  // The cases share one counter, so both format fields are set before Init, which writes the text
  // at once.
  for (const Case& c : cases) {
    s.counter.strFormat = c.format;
    s.counter.localized = c.localized;
    s.counter.Init(c.value);
    EXPECT_EQ(s.text.text, c.shown) << c.format;
  }
}

struct GaugeScene {
  Engine::Loop loop;
  UIIncrementableGauge& gauge = SceneObject::Create("Gauge").AddComponent<UIIncrementableGauge>();
};

TEST(UIIncrementableGauge, ASmoothLevelUpFillsWrapsAndRises) {
  GaugeScene s;
  // Two speeds are at work: `levelincSpeed` while the gauge is below its target level, `incSpeed`
  // once it is there.
  s.gauge.levelincSpeed = 3;
  s.gauge.incSpeed = 1.5f;
  s.gauge.smoothLevelUp = true;
  s.gauge.QuickResetToLevel(2, 0.5f);
  s.gauge.SetTargetValue(0.25f, 3);
  s.loop.RunFrame();
  EXPECT_EQ(s.gauge.currentLevel, 2);
  // One frame at 3 per second adds 0.05, so 0.5 becomes 0.55.
  EXPECT_NEAR(s.gauge.CurrentValue(), 0.5f + 3 * kFrame, 1e-4);
  int frames = 1;
  // The cap of 100 ends the loop even if the level never rises; the count starts at 1 for the
  // frame already run.
  while (s.gauge.currentLevel == 2 && frames < 100) {
    s.loop.RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 10) << "0.5 to 1 at 3 per second";
  EXPECT_EQ(s.gauge.CurrentValue(), 0.0f) << "wrapped";
  s.loop.RunFrames(5);
  // Filling restarts from exactly 0 at the slower speed: five frames of 0.025 give 0.125.
  EXPECT_NEAR(s.gauge.CurrentValue(), 5 * 1.5 * kFrame, 1e-4);
  s.loop.RunFrames(20);
  // The value needs ten frames to reach 0.25 and has had 25, so this also shows that it stops
  // there without overshoot.
  EXPECT_EQ(s.gauge.CurrentValue(), 0.25f);
}

TEST(UIIncrementableGauge, WithoutSmoothingALevelIsCrossedAtOnce) {
  GaugeScene s;
  auto& image = SceneObject::Create("Bar").AddComponent<Engine::UI::Image>();
  auto& rect = *image.GetComponent<Engine::UI::RectTransform>();
  s.gauge.gaugeImage = &image;
  s.gauge.gaugeRect = &rect;
  s.gauge.x = true;
  s.gauge.imageMaxFillRatio = 0.5f;
  s.gauge.QuickResetToLevel(2, 0.5f);
  s.gauge.SetTargetValue(0.25f, 3);
  s.loop.RunFrame();
  EXPECT_EQ(s.gauge.currentLevel, 3);
  EXPECT_EQ(s.gauge.CurrentValue(), 0.25f);
  EXPECT_EQ(rect.anchorMax.x, 0.25f);
  EXPECT_EQ(rect.anchorMax.y, 0.5f) << "y is not driven";
  // The fill is the value scaled by `imageMaxFillRatio`: 0.25 * 0.5 = 0.125, while the anchor
  // takes the value unscaled.
  EXPECT_EQ(image.fillAmount, 0.125f);
  // Targets are clamped; a quick reset is not, but what it shows is.
  s.gauge.SetTargetValue(1.7f, 3);
  EXPECT_EQ(s.gauge.targetValue, 1.0f);
  s.gauge.QuickResetToLevel(3, 1.7f);
  EXPECT_EQ(s.gauge.targetValue, 1.7f);
  EXPECT_EQ(s.gauge.CurrentValue(), 1.7f);
  // The stored value stays 1.7, but the outputs use 1: the anchor becomes 1 and the fill 1 * 0.5 =
  // 0.5.
  EXPECT_EQ(rect.anchorMax.x, 1.0f);
  EXPECT_EQ(image.fillAmount, 0.5f);
}

}  // namespace
