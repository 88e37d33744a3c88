#include "engine/core/Loop.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Marks a walk over the dispatch list for as long as it runs.
struct Walk {
  explicit Walk(int& depth) : depth_(depth) { ++depth_; }
  ~Walk() { --depth_; }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  int& depth_;
};

// The loop being run in a context; a nested one hides the one it was built in.
struct CurrentLoop {
  Loop* loop = nullptr;
};

Loop*& Running() { return RunContext::Current().Get<CurrentLoop>().loop; }

}  // namespace

void Loop::Dispatch::Clear() {
  all.clear();
  fixedUpdate.clear();
  update.clear();
  lateUpdate.clear();
}

void Loop::Dispatch::Collect(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  // The transform (always first) has no hooks.
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.component(i);
    const uint32_t hooks = c.GetType().flags;
    all.emplace_back(&c);
    if (hooks & Component::kFixedUpdateHook) fixedUpdate.emplace_back(&c);
    if (hooks & Component::kUpdateHook) update.emplace_back(&c);
    if (hooks & Component::kLateUpdateHook) lateUpdate.emplace_back(&c);
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) Collect(o.child(i));
}

Loop::Loop(std::unique_ptr<Clock> clock)
    : scene_(std::make_unique<Scene>()),
      clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()),
      context_(&RunContext::Current()),
      previous_(Running()) {
  Time::Reset();
  Running() = this;
}

Loop::~Loop() {
  const RunContext::Scope scope(*context_);
  // The scene goes first: its components' last hooks may still use the systems.
  scene_.reset();
  found_.clear();
  systems_.clear();
  Running() = previous_;
  // The end of the outermost loop is the end of the run.
  if (!previous_) context_->Clear();
}

Loop* Loop::Current() { return Running(); }

LoopSystem& Loop::AddSystem(std::unique_ptr<LoopSystem> system) {
  AIRTURN_ASSERT(system, "Loop::AddSystem needs a system");
  found_.clear();  // the new one may be the first of a type asked for before
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void Loop::RefreshDispatch() {
  // A walk sent from a hook (Quit, a notification) takes the list as it is: rebuilding it would
  // move the entries under the walk that is running.
  if (walks_ > 0 || dispatchVersion_ == SceneObject::StructureVersion()) return;
  dispatch_.Clear();
  for (std::size_t i = 0; i < scene_->rootCount(); ++i) dispatch_.Collect(scene_->root(i));
  dispatchVersion_ = SceneObject::StructureVersion();
  startsPending_ = walkAll_ = true;
}

template <class Fn>
void Loop::ForEachStarted(const std::vector<Ref<Component>> Dispatch::*list, Fn&& fn) {
  RefreshDispatch();
  const Walk walk(walks_);
  // Index loop over a list that is only rebuilt between phases: hooks may create and destroy
  // freely, and what they create waits for its Start next frame.
  const std::vector<Ref<Component>>& components = dispatch_.*list;
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components[i].Get();
    // OnEnable ran and OnDisable did not since: active and enabled, without a look at the owner.
    if (c && c->started_ && c->onEnableCalled_) fn(*c);
  }
}

void Loop::RunStarts() {
  RefreshDispatch();
  // Only a rebuilt list, or a component still waiting to be enabled, can hold one to start.
  if (!startsPending_) return;
  startsPending_ = false;
  const Walk walk(walks_);
  // A rebuilt list is walked whole; after that only what was left waiting, in the same order
  // (a disabled component would otherwise cost a walk of every component each frame).
  const std::vector<Ref<Component>>& candidates = walkAll_ ? dispatch_.all : waiting_;
  stillWaiting_.clear();
  const std::size_t n = candidates.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = candidates[i].Get();
    if (!c || c->started_) continue;
    if (c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    } else {
      stillWaiting_.push_back(candidates[i]);
    }
  }
  waiting_.swap(stillWaiting_);
  walkAll_ = false;
  startsPending_ = !waiting_.empty();
}

void Loop::RunFixedSteps() {
  Time::State& time = Time::Now();
  const float step = time.fixedDeltaTime;
  if (step <= 0) {
    ForEachSystem([&](LoopSystem& s) { s.AfterFixedSteps(0); });
    return;
  }
  accumulator_ += time.frameDeltaTime;
  const float frameDelta = time.deltaTime;
  while (accumulator_ + kStepTolerance >= step) {
    accumulator_ -= step;
    time.inFixedStep = true;
    time.deltaTime = step;
    ForEachStarted(&Dispatch::fixedUpdate, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](LoopSystem& s) { s.FixedStep(step); });
    time.inFixedStep = false;
  }
  time.deltaTime = frameDelta;
  const float alpha = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
  ForEachSystem([&](LoopSystem& s) { s.AfterFixedSteps(alpha); });
}

void Loop::RunFrame() {
  const RunContext::Scope scope(*context_);
  inFrame_ = true;
  const double real = clock_->NextFrameSeconds();
  Time::State& time = Time::Now();
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(real);
  time.unscaledTime += real;
  time.frameDeltaTime = static_cast<float>(real * time.timeScale);
  time.deltaTime = time.frameDeltaTime;
  time.time += time.frameDeltaTime;

  ForEachSystem([&](LoopSystem& s) { s.BeginFrame(); });
  RunStarts();
  RunFixedSteps();
  ForEachStarted(&Dispatch::update, [](Component& c) { c.Update(); });
  RoutineScheduler::ResumeAfterUpdate();
  ForEachSystem([&](LoopSystem& s) { s.AfterUpdate(); });
  ForEachStarted(&Dispatch::lateUpdate, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([&](LoopSystem& s) { s.Render(); });
  RoutineScheduler::ResumeEndOfFrame();
  scene_->FlushDestroyed();
  ForEachSystem([&](LoopSystem& s) { s.EndFrame(); });
  inFrame_ = false;
}

void Loop::RunFrames(int count) {
  for (int i = 0; i < count && !quitting_; ++i) RunFrame();
}

void Loop::SendApplicationPause(bool paused) {
  const RunContext::Scope scope(*context_);
  for (auto& s : systems_) s->ApplicationPause(paused);
  ForEachStarted(&Dispatch::all, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Loop::SendApplicationFocus(bool focused) {
  const RunContext::Scope scope(*context_);
  for (auto& s : systems_) s->ApplicationFocus(focused);
  ForEachStarted(&Dispatch::all, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Loop::Quit() {
  if (quitting_) return;
  const RunContext::Scope scope(*context_);
  quitting_ = true;
  ForEachStarted(&Dispatch::all, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace Engine
