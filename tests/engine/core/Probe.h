#pragma once
// A component that writes every hook call to one shared log, and a fixture around a loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"

namespace Airturn::Test {

/// Every hook call of every Probe, as "tag.Hook", in call order.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

/// Logs its hooks; `action` (when set) runs after each entry is written, so a test can act from
/// inside any hook.
class Probe : public Engine::Behaviour {
  AIRTURN_OBJECT(Probe, Engine::Behaviour)

 public:
  std::string tag;
  std::function<void(Probe& self, const std::string& hook)> action;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  /// Writes "tag.what" to the log (routines use it too).
  void Note(const std::string& what) {
    HookLog().push_back(tag + "." + what);
    if (action) action(*this, what);
  }
};

/// Adds a Probe tagged `tag` (the object's name by default); the tag is set before Awake runs.
inline Probe& AddProbe(Engine::SceneObject& o, std::string tag = {}) {
  auto p = std::make_unique<Probe>();
  p->tag = tag.empty() ? o.name() : std::move(tag);
  return static_cast<Probe&>(o.Add(std::move(p)));
}

/// A fresh loop with an empty hook log. Frames last one fixed step (0.02 s), so every frame has
/// exactly one FixedUpdate.
class LoopTest : public testing::Test {
 protected:
  LoopTest() : loop(std::make_unique<Engine::ManualClock>(0.02)) { HookLog().clear(); }

  /// The log since the last call, and clears it.
  static std::vector<std::string> Take() { return std::exchange(HookLog(), {}); }

  Engine::Loop loop;
};

/// Counts the live instances of itself: put one in a routine's frame to see the frame freed.
struct FrameToken {
  static inline int alive = 0;
  FrameToken() { ++alive; }
  FrameToken(const FrameToken&) = delete;
  ~FrameToken() { --alive; }
};

}  // namespace Airturn::Test
