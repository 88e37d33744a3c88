// UI costs: a frame of a counter that rewrites its text and 50 texts on screen (update, layout
// and the quads the GL pass would draw, without drawing); a raycast through 200 overlapping
// graphics; and the UI pass of three language panels on OpenGL at 540×960 (Mesa's software
// renderer on a machine without a GPU), next to the same frame without the UI.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/host/GlPasses.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/top/UIScreens.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationTypes.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddImage;
using Airturn::Test::AddLabel;

// A counter always running towards a far target, so that its text changes every frame, and 50
// labels of a game screen's lengths.
struct CounterScreen {
  Loop loop;
  UISystem* ui;
  Toolkit::UI::UIIncrementableCounter* counter;

  CounterScreen() {
    Airturn::Test::AddHeadlessUI(loop);
    ui = UISystem::Current();
    Canvas& canvas = AddCanvas();
    const char* words[] = {"Level 12",   "Best: 4,560",      "Retry",
                           "Victoire !", "¡Nivel superado!", "Coins"};
    for (int i = 0; i < 50; ++i)
      AddLabel(canvas.sceneObject(), words[i % 6], {-400.0f + 160 * (i % 6), -900.0f + 36 * i},
               {300, 60}, 36, {1, 1, 1, 1});
    Text& shown = AddLabel(canvas.sceneObject(), "0", {0, 800}, {600, 120}, 96, {1, 1, 1, 1});
    shown.sceneObject().AddComponent<Toolkit::TextWrapper>();
    counter = &shown.sceneObject().AddComponent<Toolkit::UI::UIIncrementableCounter>();
    counter->text = shown.GetComponent<Toolkit::TextWrapper>();
    counter->strFormat = "{0:N0} pts";
    counter->incDuration = 1e6f;
    counter->SetTargetValue(1'000'000'000);
  }
  void Frame() {
    loop.RunFrame();
    ui->BuildGeometry();
  }
};

void BM_UICounterAnd50Texts(benchmark::State& state) {
  CounterScreen s;
  for (int i = 0; i < 120; ++i) s.Frame();  // the atlas holds every glyph the counter shows
  for (auto _ : state) s.Frame();
  const std::size_t allocations = Airturn::Test::CountAllocations([&] {
    for (int i = 0; i < 60; ++i) s.Frame();
  });
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / 60.0;
  state.counters["quads"] = static_cast<double>(s.ui->BuildGeometry().vertices.size() / 4);
}
BENCHMARK(BM_UICounterAnd50Texts)->Unit(benchmark::kMicrosecond);

void BM_UIRaycast200Graphics(benchmark::State& state) {
  Loop loop;
  Airturn::Test::AddHeadlessUI(loop);
  Canvas& canvas = AddCanvas();
  for (int i = 0; i < 200; ++i)
    AddImage(canvas.sceneObject(), "Image", {(i % 20) * 10.0f - 100, (i / 20) * 10.0f - 50},
             {400, 400});
  loop.RunFrame();
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    UISystem::Current()->Raycast({270, 480}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIRaycast200Graphics)->Unit(benchmark::kMicrosecond);

// The argument: 1 with the UI, 0 without (the same scene with the canvas switched off).
void BM_GlUIPassFullScreen(benchmark::State& state) {
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, {540, 960});
  if (!opened) {
    state.SkipWithError(("no OpenGL display: " + opened.error).c_str());
    return;
  }
  GlRenderer* renderer = opened.value;
  AddUI(loop);
  AddGlPasses(loop);
  Toolkit::Localization::RegisterLocalizationTypes();
  auto locales = Assets::SetRoot(Airturn::Test::SourceDir() / "assets")
                     ? Assets::Load<Toolkit::Localization::LocalesList>("locales/Locales")
                     : Result<Ref<Toolkit::Localization::LocalesList>>{};
  if (!locales) {
    state.SkipWithError("the locales do not load");
    return;
  }
  Canvas& canvas = AddCanvas();
  for (int i = 0; i < 3; ++i)
    Airturn::Test::AddLanguagePanel(canvas.sceneObject(),
                                    *locales->locales[static_cast<std::size_t>(i)],
                                    {0, 640.0f - 640.0f * static_cast<float>(i)}, 0.5f);
  canvas.SetEnabled(state.range(0) == 1);
  loop.RunFrames(2);
  renderer->Finish();
  for (auto _ : state) {
    loop.RunFrame();
    renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GlUIPassFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
