#pragma once
// Scene builders shared by the animation and particle tests, the steady-frame allocation test and
// bench/bench_anim.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"

namespace Airturn::Test {

/// Controllers that each move a child of their object through 3 looping states ("Idle", "Walk",
/// "Run", one after another on the trigger "Next") with 6 curves each.
struct AnimBench {
  std::unique_ptr<Engine::AnimationStateMachine> machine;
  std::vector<std::unique_ptr<Engine::AnimationClip>> clips;
  std::vector<Engine::AnimationController*> controllers;
};

inline AnimBench BuildAnimBench(int count) {
  using namespace Engine;
  RegisterCoreTypes();  // the paths name Transform
  AnimBench b;
  b.machine = std::make_unique<AnimationStateMachine>();
  b.machine->parameters.push_back({"Next", AnimationParameterKind::Trigger});
  b.machine->parameters.push_back({"Speed", AnimationParameterKind::Float, false, 1});
  const char* names[] = {"Idle", "Walk", "Run"};
  const char* paths[] = {"Limb:Transform.localPosition.x",    "Limb:Transform.localPosition.y",
                         "Limb:Transform.localEulerAngles.x", "Limb:Transform.localEulerAngles.z",
                         "Limb:Transform.localScale.y",       "Limb:Transform.localScale.x"};
  for (int s = 0; s < 3; ++s) {
    auto& clip = *b.clips.emplace_back(std::make_unique<AnimationClip>());
    clip.length = 1.0f + 0.5f * static_cast<float>(s);
    for (int c = 0; c < 6; ++c) {
      const float amount = 0.2f * static_cast<float>(c + 1 + s);
      clip.curves.push_back({paths[c], AnimationCurve({{0, 0, 0, 0},
                                                       {clip.length * 0.5f, amount, 0, 0},
                                                       {clip.length, 0, 0, 0}})});
    }
    AnimationState state;
    state.name = names[s];
    state.clip = Ref(clip);
    state.loop = true;
    state.speedParameter = "Speed";
    b.machine->states.push_back(state);
    AnimationTransition t;
    t.from = names[s];
    t.to = names[(s + 1) % 3];
    t.conditions = {{"Next"}};
    t.duration = 0.2f;
    b.machine->transitions.push_back(t);
  }
  for (int i = 0; i < count; ++i) {
    SceneObject& o = SceneObject::Create("animated" + std::to_string(i));
    o.SetActive(false);
    SceneObject::Create("Limb", Ref(o));
    auto& c = o.AddComponent<AnimationController>();
    c.stateMachine = Ref(*b.machine);
    o.SetActive(true);
    b.controllers.push_back(&c);
  }
  return b;
}

/// 20 emitters in a row in front of a camera at the origin looking along +Z, together keeping
/// about `count` particles alive (each its share at a steady rate over a 1 s life).
inline void BuildParticleField(int count) {
  using namespace Engine;
  constexpr int kEmitters = 20;
  for (int i = 0; i < kEmitters; ++i) {
    SceneObject& o = SceneObject::Create("emitter" + std::to_string(i));
    o.SetActive(false);
    o.transform().SetPosition(
        {static_cast<float>(i % 5) * 2.0f - 4.0f, static_cast<float>(i / 5) * 2.0f - 3.0f, 0});
    o.transform().SetLocalEulerAngles({-90, 0, 0});
    auto& e = o.AddComponent<ParticleEmitter>();
    e.maxParticles = count / kEmitters + 50;
    e.rateOverTime = static_cast<float>(count / kEmitters);
    e.startLifetime = {1, 1};
    e.startSpeed = {1, 3};
    e.startSize = {0.1f, 0.3f};
    e.gravity = {0, -2, 0};
    e.startColor = {{1, 0.6f, 0.2f, 0.8f}, {1, 0.9f, 0.4f, 0.8f}};
    e.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    e.blend = i % 2 ? ParticleBlend::Additive : ParticleBlend::Alpha;
    e.simulationSpace = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
    e.randomSeed = i + 1;
    o.SetActive(true);
  }
}

/// Live particles of every emitter in the scene.
inline std::size_t LiveParticles() {
  std::size_t n = 0;
  std::vector<Engine::ParticleEmitter*> all;
  for (std::size_t i = 0; i < Engine::Scene::Current().rootCount(); ++i)
    Engine::Scene::Current().root(i).GetComponentsInChildren(all);
  for (const auto* e : all) n += e->particleCount();
  return n;
}

}  // namespace Airturn::Test
