#pragma once
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/RunContext.h"
#include "engine/core/Scene.h"

namespace Engine {

class Component;

/// A part of the engine that takes its turn in the frame: the platform and input poll events,
/// physics steps with the fixed steps, animation evaluates after Update, the renderer draws.
/// Every stage is optional; systems take each stage in the order they were added.
class LoopSystem {
 public:
  virtual ~LoopSystem() = default;
  virtual void BeginFrame() {}             ///< 1: platform events and input of the frame
  virtual void FixedStep(float /*dt*/) {}  ///< 3: after FixedUpdate, e.g. the physics step
  /// 3, after the last fixed step of the frame (also when none ran): `alpha` is the share of a
  /// step that the accumulator still holds, in [0, 1), for drawing between the last two steps.
  virtual void AfterFixedSteps(float /*alpha*/) {}
  virtual void AfterUpdate() {}  ///< 4, after Update and its routines: animation
  virtual void Render() {}       ///< 6: scene, UI, debug GUI
  virtual void EndFrame() {}     ///< 7, after deferred destroys
  /// Application notifications, before the components hear them (audio pauses with the app).
  virtual void ApplicationPause(bool /*paused*/) {}
  virtual void ApplicationFocus(bool /*focused*/) {}
};

/// The frame loop. It owns the scene and runs one frame in this order:
///   1. platform events and input;
///   2. Start for every enabled component of an active object that has not started;
///   3. fixed steps while the accumulator holds one: FixedUpdate, then each system's FixedStep;
///      then each system's AfterFixedSteps with the interpolation factor;
///   4. Update, then routines waiting for the next frame or for seconds, then AfterUpdate;
///   5. LateUpdate;
///   6. rendering;
///   7. routines waiting for the end of the frame, then deferred destroys, then EndFrame.
/// Input latency: a touch polled in stage 1 and acted on in Update reaches the fixed steps of the
/// next frame, never later (with steps longer than frames, the next frame that has a step); a
/// touch read in FixedUpdate acts in the steps of the same frame.
/// Components are visited in hierarchy order, depth first, in the order they were added.
/// A loop belongs to the run context current when it was built: it makes that context current
/// for each of its frames and notifications, and the end of the context's outermost loop clears it.
class Loop {
 public:
  /// A loop with a manual clock of 1/60 s frames unless another clock is given.
  explicit Loop(std::unique_ptr<Clock> clock = nullptr);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  /// The current context's loop being run; null when there is none.
  static Loop* Current();

  Scene& scene() { return *scene_; }
  Clock& clock() { return *clock_; }
  /// Adds a system (it lives as long as the loop); systems run in the order added.
  LoopSystem& AddSystem(std::unique_ptr<LoopSystem> system);
  /// The first system of type `T`, or null. Asked many times a frame: each type's answer is
  /// kept until the next AddSystem.
  template <class T>
  T* FindSystem() {
    for (const auto& [type, system] : found_)
      if (type == &typeid(T)) return static_cast<T*>(system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    found_.emplace_back(&typeid(T), found);
    return found;
  }
  /// The loop's fixed steps run while the accumulator holds a step less this tolerance, so that
  /// 1/60 s frames on a 1/60 s step do not drift a step late.
  static constexpr double kStepTolerance = 1e-7;
  /// Seconds the accumulator holds toward the next fixed step. A replay restores it where its run
  /// began: the steps of every later frame follow from it.
  double stepRemainder() const { return accumulator_; }
  void SetStepRemainder(double seconds) { accumulator_ = seconds; }

  void RunFrame();
  void RunFrames(int count);
  /// Whether `RunFrame` is under way.
  bool inFrame() const { return inFrame_; }

  /// Application notifications, delivered to the components of active objects.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  /// Sends OnApplicationQuit and marks the loop as quitting.
  void Quit();
  bool quitting() const { return quitting_; }

 private:
  // Components of active objects in visiting order, and the shares of them whose type has a
  // per-frame hook; rebuilt when the structure changes.
  struct Dispatch {
    std::vector<Ref<Component>> all, fixedUpdate, update, lateUpdate;
    void Clear();
    void Collect(SceneObject& o);
  };
  template <class Fn>
  void ForEachStarted(const std::vector<Ref<Component>> Dispatch::*list, Fn&& fn);
  // By index: a component may add a system while the systems take their turn (it waits for the
  // next stage).
  template <class Fn>
  void ForEachSystem(Fn&& fn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
  }
  void RefreshDispatch();
  void RunStarts();
  void RunFixedSteps();

  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Clock> clock_;
  std::vector<std::unique_ptr<LoopSystem>> systems_;
  std::vector<std::pair<const std::type_info*, void*>> found_;  // FindSystem's answers, by type
  Dispatch dispatch_;
  uint64_t dispatchVersion_ = ~uint64_t{0};
  bool startsPending_ = true;  // some component of the list may not have started
  bool walkAll_ = true;        // the list was rebuilt since the last starts
  std::vector<Ref<Component>> waiting_, stillWaiting_;  // not started, in list order
  int walks_ = 0;                                       // walks over dispatch_ under way
  double accumulator_ = 0;
  bool quitting_ = false;
  bool inFrame_ = false;
  RunContext* context_;
  Loop* previous_ = nullptr;
};

}  // namespace Engine
