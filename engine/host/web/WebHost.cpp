#include "engine/host/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/host/web/WebCanvas.h"
#include "engine/host/web/WebInput.h"
#include "engine/host/web/WebPage.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {
namespace {

// The run the page drives, and the CPU time of its frames (what the page reports as frame time:
// the browser's own compositing is not the game's).
struct BrowserRun {
  HostOptions options;
  std::unique_ptr<Host> host;
  int frames = 0;
  double firstFrameAt = 0;  // emscripten_get_now() at the first frame (fixed steps)
  bool firstFrameTold = false;
  std::vector<float> frameMs;
  std::string text;  // what the last export returned; lives until the next
};

BrowserRun& Run() {
  static BrowserRun run;
  return run;
}

// clang-format off
EM_JS(void, AirturnTellPage, (const char* event, const char* detail), {
  const hook = Module['onAirturn'];
  if (hook) hook(UTF8ToString(event), UTF8ToString(detail));
});
// clang-format on

void EndRun() {
  BrowserRun& run = Run();
  emscripten_cancel_main_loop();
  const RunContext::Scope scope(run.host->context());
  if (run.options.finish) run.options.finish(*run.host);
  run.host->loop().Quit();
  AirturnTellPage("ended", "");
}

// One frame of the game; false when the run has ended.
bool RunOneFrame(BrowserRun& run) {
  const double start = emscripten_get_now();
  run.host->loop().RunFrame();
  run.frameMs.push_back(static_cast<float>(emscripten_get_now() - start));
  ++run.frames;
  if (!run.firstFrameTold) {
    run.firstFrameTold = true;
    run.firstFrameAt = start;
    AirturnTellPage("firstFrame", "");
  }
  if (run.host->loop().quitting() ||
      (run.options.frames >= 0 && run.frames >= run.options.frames)) {
    EndRun();
    return false;
  }
  return true;
}

// With fixed steps, the frames real time has made due since the first, the last of them drawn;
// at most a few a callback, so that a slow page slows the game rather than stalling.
void RunFixedSteps(BrowserRun& run) {
  constexpr int kMostUndrawn = 7;
  const double due =
      run.frames == 0 ? 1
                      : (emscripten_get_now() - run.firstFrameAt) / (1000.0 / 60) - run.frames + 1;
  const int count = std::clamp(static_cast<int>(due), 1, kMostUndrawn + 1);
  RenderSystem& render = *run.host->loop().FindSystem<RenderSystem>();
  for (int i = 0; i < count; ++i) {
    render.SetDrawing(i == count - 1);
    if (!RunOneFrame(run)) break;
  }
  render.SetDrawing(true);
}

void Frame() {
  BrowserRun& run = Run();
  if (run.options.fixedStep)
    RunFixedSteps(run);
  else
    RunOneFrame(run);
}

void Start() {
  BrowserRun& run = Run();
  run.host = std::make_unique<Host>(run.options);
  if (Status started = run.host->Start(); !started) {
    Log::Error(started.error);
    AirturnTellPage("failed", started.error.c_str());
    return;
  }
  emscripten_set_main_loop(Frame, 0, false);
}

float Percentile(std::vector<float> values, double share) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

Result<std::unique_ptr<WebCanvas>> AddWebPageAndInput(Loop& loop,
                                                      std::unique_ptr<InputSource> instead) {
  auto canvas = WebCanvas::Open();
  if (!canvas) return canvas;
  auto& page =
      static_cast<WebPage&>(loop.AddSystem(std::make_unique<WebPage>(loop, *canvas.value)));
  if (instead) {
    loop.AddSystem(std::make_unique<InputSystem>(std::move(instead)));
    return canvas;
  }
  auto input = std::make_unique<WebInput>(*canvas.value);
  page.SetInput(input.get());
  loop.AddSystem(std::make_unique<InputSystem>(std::move(input)));
  return canvas;
}

Result<GlRenderer*> AddCanvasRenderer(Loop& loop, std::unique_ptr<WebCanvas> canvas, int samples) {
  auto renderer = GlRenderer::Create(std::move(canvas), std::nullopt, samples);
  if (!renderer) return Result<GlRenderer*>::Fail(renderer.error);
  GlRenderer* result = renderer.value.get();
  loop.AddSystem(std::make_unique<RenderSystem>(std::move(renderer.value)));
  return result;
}

void RunInBrowser(const HostOptions& options) {
  Run().options = options;
  const std::string dir =
      options.dataDir.empty() ? Storage::PlatformDataDirectory() : options.dataDir;
  BrowserStorage::Mount(dir, Start);
}

}  // namespace Engine

// What the page asks of the run, as JSON text valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* AirturnSummary() {
  Engine::BrowserRun& run = Engine::Run();
  run.text = run.host ? run.host->Summary().ToJsonLine() : "{}";
  return run.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* AirturnFrameStats() {
  Engine::BrowserRun& run = Engine::Run();
  run.text =
      fmt::format(R"({{"frames":{},"medianMs":{:.3f},"p99Ms":{:.3f}}})", run.frameMs.size(),
                  Engine::Percentile(run.frameMs, 0.5), Engine::Percentile(run.frameMs, 0.99));
  return run.text.c_str();
}

// How far along the track (+Z) the first active body of an object so named is; 0 when none.
EMSCRIPTEN_KEEPALIVE double AirturnBodyZ(const char* name) {
  Engine::BrowserRun& run = Engine::Run();
  if (!run.host) return 0;
  std::vector<Engine::RigidBody*> bodies;
  Engine::Scene& scene = run.host->loop().scene();
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    scene.root(i).GetComponentsInChildren<Engine::RigidBody>(bodies, /*includeInactive=*/false);
  for (const Engine::RigidBody* b : bodies)
    if (b->sceneObject().name() == name) return b->position().z;
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* AirturnDataDirectory() {
  Engine::BrowserRun& run = Engine::Run();
  const Engine::RunContext::Scope scope(run.host ? run.host->context()
                                                 : Engine::RunContext::Current());
  run.text = Engine::Storage::DataDirectory();
  return run.text.c_str();
}

// Starts a new sample of frame times (after loading, say).
EMSCRIPTEN_KEEPALIVE void AirturnResetFrameStats() { Engine::Run().frameMs.clear(); }

// The language the game took from the browser ("French"), as the menus show it.
EMSCRIPTEN_KEEPALIVE const char* AirturnSystemLanguage() {
  Engine::BrowserRun& run = Engine::Run();
  run.text = Engine::LanguageName(Engine::Device::systemLanguage());
  return run.text.c_str();
}

// Hands an address to the page as a rating or a link would; 1 when the browser opened it.
EMSCRIPTEN_KEEPALIVE int AirturnOpenAddress(const char* address) {
  return Engine::Device::OpenAddress(address) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* AirturnStorageState() {
  Engine::BrowserRun& run = Engine::Run();
  run.text =
      fmt::format(R"({{"synced":{},"failed":{},"busy":{}}})", Engine::BrowserStorage::synced(),
                  Engine::BrowserStorage::failed(), Engine::BrowserStorage::busy());
  return run.text.c_str();
}
}
