#include "engine/host/Host.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/GlPasses.h"
#include "engine/host/PngFile.h"
#include "engine/host/TouchScript.h"
#if defined(__EMSCRIPTEN__)
#include "engine/host/web/WebCanvas.h"
#include "engine/host/web/WebHost.h"
#else
#include "engine/host/sdl/SdlHost.h"
#include "engine/host/sdl/SdlWindow.h"
#endif
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Storage.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
#if !defined(__EMSCRIPTEN__)
// Screenshots are looked at more than they are waited for.
constexpr int kScreenshotSamples = 4;
#endif

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
  const RunContext::Scope scope(context_);
  loop_.reset();
  window_.reset();
}

Loop& Host::loop() {
  AIRTURN_ASSERT(loop_, "Host::loop before Host::Start");
  return *loop_;
}

Status Host::Run(const HostOptions& options) {
#if defined(__EMSCRIPTEN__)
  // The browser's animation callback drives a page's frames: the run goes on after this returns.
  if (options.mode == HostMode::Window) {
    RunInBrowser(options);
    return Status::Ok();
  }
#endif
  Host host(options);
  if (Status started = host.Start(); !started) return started;
  return host.RunFrames();
}

std::filesystem::path Host::ExecutableFolder() {
#if defined(__EMSCRIPTEN__)
  return {};
#else
  return SdlBasePath();
#endif
}

Status Host::Start() {
  const RunContext::Scope scope(context_);
  if (options_.mode != HostMode::Window && options_.frames < 0)
    return Status::Fail("a run without a window needs a frame count");
  if (options_.mode == HostMode::Screenshot && options_.frames < 1)
    return Status::Fail("a screenshot needs at least one frame");
  if (options_.mode == HostMode::Window && !options_.inputScript.empty())
    return Status::Fail("a touch script is for runs without a window; the window reads the mouse");
  if (Status set = SetUpProcess(); !set) return set;
  // The window runs on real time, unless asked to step as headless runs and screenshots do.
  loop_ = std::make_unique<Loop>(options_.clock ? options_.clock()
                                 : options_.mode == HostMode::Window && !options_.fixedStep
                                     ? std::unique_ptr<Clock>(std::make_unique<RealClock>())
                                     : std::make_unique<ManualClock>(kFixedFrame));
  if (Status added = AddSystems(); !added) return added;
  if (options_.scene.empty()) return Status::Ok();
  const Result<SceneRoots> scene = Assets::LoadScene(options_.scene);
  return scene ? Status::Ok() : Status::Fail(scene.error);
}

Status Host::SetUpProcess() {
  Device::SetEditor(options_.editor);
  if (options_.mode != HostMode::Window) Random::Seed(options_.seed);
  if (!options_.dataDir.empty()) Storage::SetDataDirectory(options_.dataDir);
  Storage::SetBackgroundWrites(options_.backgroundWrites);
  if (Status root = Assets::SetRoot(options_.assets); !root) return root;
  return PhysicsLayers::Load();
}

// The one place that decides which systems a run has and in which order they take their turns.
// Systems run each stage in the order added, so this order is also the order within a frame.
Status Host::AddSystems() {
  // 1 and 2: platform events, then input, first in the frame so that everything after sees this
  // frame's touches.
  if (Status input = AddInput(); !input) return input;
  // 3: physics, before the scene loads: bodies and colliders join the world in Awake.
  loop_->AddSystem(std::make_unique<PhysicsWorld>());
  // Animation, then particles, after Update: what the renderer draws is this frame's pose, and
  // emitters emit from where it put them.
  loop_->AddSystem(std::make_unique<AnimationSystem>());
  loop_->AddSystem(std::make_unique<ParticleSimulation>());
  // 4: audio, after physics, so that contact sounds of this frame's steps play this frame.
  AddAudio();
  // 5: the renderer; its system also carries the UI and debug GUI passes.
  if (Status renderer = AddRenderer(); !renderer) return renderer;
  // 6: the UI: its pass goes on the render system at RenderStage::UI, after the scene.
  UI::AddUI(*loop_);
  // 7: the debug GUI: its pass at RenderStage::DebugGUI, drawn last, over everything.
  UI::AddDebugGui(*loop_);
  // Their passes match the renderer; a null renderer draws neither.
  if (gl_) AddGlPasses(*loop_);
  // 8: the game's own systems and the bot, last: they see the engine's systems in place.
  if (options_.prepare) return options_.prepare(*this);
  return Status::Ok();
}

Status Host::AddInput() {
  if (options_.mode == HostMode::Window) {
#if defined(__EMSCRIPTEN__)
    std::unique_ptr<ScriptedInput> script;
    if (options_.scriptedInWindow) {
      script = std::make_unique<ScriptedInput>();
      scripted_ = script.get();
    }
    auto canvas = AddWebPageAndInput(*loop_, std::move(script));
    if (!canvas) return Status::Fail(canvas.error);
    window_ = std::move(canvas.value);
    return Status::Ok();
#else
    WindowOptions window;
    window.width = options_.size.x;
    window.height = options_.size.y;
    window.samples = options_.samples;
    window.hidden = options_.hiddenWindow;
    auto opened = SdlWindow::Open(window);
    if (!opened) return Status::Fail(opened.error);
    window_ = std::move(opened.value);
    displayRate_ = window_->refreshRate();
    if (options_.input) {
      AddSdlEventsAndInput(*loop_, *window_, options_.input());
      return Status::Ok();
    }
    if (!options_.scriptedInWindow) {
      AddSdlEventsAndInput(*loop_, *window_);
      return Status::Ok();
    }
    auto script = std::make_unique<ScriptedInput>();
    scripted_ = script.get();
    AddSdlEventsAndInput(*loop_, *window_, std::move(script));
    return Status::Ok();
#endif
  }
  if (options_.input) {
    loop_->AddSystem(std::make_unique<InputSystem>(options_.input()));
    return Status::Ok();
  }
  auto script = std::make_unique<ScriptedInput>();
  if (!options_.inputScript.empty()) {
    if (Status read = LoadTouchScript(options_.inputScript, *script); !read) return read;
  }
  scripted_ = script.get();
  loop_->AddSystem(std::make_unique<InputSystem>(std::move(script)));
  return Status::Ok();
}

void Host::AddAudio() {
  AudioSettings audio;
  audio.output = !options_.audio                     ? AudioOutput::None
                 : options_.mode == HostMode::Window ? AudioOutput::Device
                                                     : AudioOutput::Loopback;
  loop_->AddSystem(std::make_unique<AudioSystem>(audio));
}

Status Host::AddRenderer() {
  Result<GlRenderer*> gl;
  switch (options_.mode) {
    case HostMode::Window:
      // The renderer owns the window from here; the input keeps reading its size.
#if defined(__EMSCRIPTEN__)
      gl = AddCanvasRenderer(*loop_, std::move(window_), options_.samples);
#else
      gl = AddGlRenderer(*loop_, std::move(window_), std::nullopt, options_.samples);
#endif
      break;
    case HostMode::Screenshot:
#if defined(__EMSCRIPTEN__)
      return Status::Fail("the browser build draws only into the page: no screenshots");
#else
      gl = AddOffscreenRenderer(*loop_, options_.size,
                                options_.samples >= 0 ? options_.samples : kScreenshotSamples);
      break;
#endif
    case HostMode::Headless:
      // Nothing looks at a headless frame: the scene is not even gathered for drawing.
      loop_->AddSystem(std::make_unique<RenderSystem>(
          std::make_unique<NullRenderer>(NullRenderer::PortraitSize(), false)));
      return Status::Ok();
  }
  gl_ = gl.value;
  if (!gl) return Status::Fail(gl.error);
  if (options_.mode == HostMode::Screenshot) loop_->FindSystem<RenderSystem>()->SetDrawing(false);
  return Status::Ok();
}

RunSummary Host::Summary() {
  const RunContext::Scope scope(context_);
  RunSummary summary;
  summary.frames = Time::frameCount();
  summary.hash.Add(summary.frames);
  summary.bodies = summary.hash.AddRigidBodies(loop().scene());
  if (options_.summarize) options_.summarize(*this, summary);
  return summary;
}

Status Host::WriteScreenshot(uint64_t framesBefore) {
  if (Time::frameCount() == framesBefore) return Status::Fail("the loop ran no frame");
  return WritePngFile(Picture(), options_.screenshot);
}

Image Host::Picture() {
  AIRTURN_ASSERT(options_.mode == HostMode::Screenshot && gl_,
                 "Host::Picture outside a started screenshot run");
  const RunContext::Scope scope(context_);
  loop().FindSystem<RenderSystem>()->Draw();
  return gl_->ReadPixels();
}

Status Host::RunFrames() {
  const RunContext::Scope scope(context_);
  Status result;
  if (options_.mode == HostMode::Window) {
#if defined(__EMSCRIPTEN__)
    return Status::Fail("a page's frames are the browser's to run (RunInBrowser)");
#else
    FramePacer pacer(displayRate_);
    for (int frame = 0; !loop_->quitting() && (options_.frames < 0 || frame < options_.frames);
         ++frame) {
      loop_->RunFrame();
      pacer.Wait();
    }
#endif
  } else {
    const uint64_t before = Time::frameCount();
    loop_->RunFrames(options_.frames);
    if (options_.mode == HostMode::Screenshot) result = WriteScreenshot(before);
  }
  if (options_.finish) options_.finish(*this);
  loop_->Quit();
  // A run the physics had to stop did not play to its end: its outcome means nothing.
  if (const PhysicsWorld* physics = loop_->FindSystem<PhysicsWorld>(); physics && result)
    if (!physics->fault().empty()) result = Status::Fail(physics->fault());
  return result;
}

}  // namespace Engine
