#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"

namespace Airturn::Test {

/// What the clips animate and call: fields of several kinds and methods that count.
class AnimProbe final : public Engine::Behaviour {
  AIRTURN_OBJECT(AnimProbe, Engine::Behaviour)

 public:
  float alpha = 0;
  glm::vec3 offset{0.0f};
  int32_t level = 0;
  bool lit = false;
  int hits = 0;
  std::vector<int64_t> notes;

  void Hit() { ++hits; }
  void Note(int64_t n) { notes.push_back(n); }
  void Off() { sceneObject().SetActive(false); }
  static void DeclareMethods(Engine::MethodList& m) {
    m.Add("Hit", &AnimProbe::Hit);
    m.Add("Note", &AnimProbe::Note);
    m.Add("Off", &AnimProbe::Off);
  }
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "alpha", alpha);
    Engine::Field(v, "offset", offset);
    Engine::Field(v, "level", level);
    Engine::Field(v, "lit", lit);
  }
};

void RegisterAnimTestTypes();

/// A loop of 0.1 s frames and a state machine built in code, run by a controller on "rig" (with a
/// probe on it and on its child "Arm").
class AnimFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;
  AnimFixture();

  Engine::AnimationClip& Clip(float length, std::vector<Engine::ClipCurve> curves = {},
                              std::vector<Engine::ClipEvent> events = {});
  void Param(const std::string& name, Engine::AnimationParameterKind kind);
  Engine::AnimationState& State(const std::string& name, Engine::AnimationClip* clip = nullptr,
                                bool loop = false);
  Engine::AnimationTransition& Go(const std::string& from, const std::string& to,
                                  std::vector<Engine::AnimationCondition> conditions = {});
  /// Creates the rig with the machine as built so far and wakes it.
  Engine::AnimationController& Make();
  void Frames(int n) { loop.RunFrames(n); }

  // Before the loop: the scene (and the controller) goes first.
  std::unique_ptr<Engine::AnimationStateMachine> machine =
      std::make_unique<Engine::AnimationStateMachine>();
  std::vector<std::unique_ptr<Engine::AnimationClip>> clips;
  Engine::LogCapture log;
  Engine::Loop loop;
  Engine::SceneObject* rig = nullptr;
  AnimProbe* probe = nullptr;
  AnimProbe* arm = nullptr;
  Engine::AnimationController* anim = nullptr;
};

/// A straight-line curve for `path` from (0, v0) to (t1, v1).
Engine::ClipCurve Line(const std::string& path, float v0, float t1, float v1);
Engine::ClipEvent Call(float time, const std::string& method,
                       const std::string& target = ":AnimProbe");

}  // namespace Airturn::Test
