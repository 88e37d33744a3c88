/*
 * Builds an animated scene in code and runs it on a hand-driven clock, so tests can check values
 * after an exact number of frames. Clips, parameters, states and transitions gather in the fixture
 * first; Make then hangs the machine on a fresh rig and wakes it. Whatever the curves and events
 * name should exist by then.
 */
#include "tests/engine/anim/AnimFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace Airturn::Test {

using namespace Engine;

void RegisterAnimTestTypes() {
  RegisterCoreTypes();
  RegisterAnimTypes();
  TypeRegistry::Register<AnimProbe>();
}

AnimFixture::AnimFixture() : loop(std::make_unique<ManualClock>(kFrame)) {
  RegisterAnimTestTypes();
}

AnimationClip& AnimFixture::Clip(float length, std::vector<ClipCurve> curves,
                                 std::vector<ClipEvent> events) {
  // Each clip has its own heap block, so references and pointers to it stay good as more clips are
  // added.
  auto& c = *clips.emplace_back(std::make_unique<AnimationClip>());
  c.SetName("clip" + std::to_string(clips.size()));
  c.length = length;
  c.curves = std::move(curves);
  c.events = std::move(events);
  return c;
}

void AnimFixture::Param(const std::string& name, AnimationParameterKind kind) {
  AnimationParameter p;
  p.name = name;
  p.kind = kind;
  machine->parameters.push_back(p);
}

AnimationState& AnimFixture::State(const std::string& name, AnimationClip* clip, bool loop) {
  AnimationState s;
  s.name = name;
  s.clip = Ref<AnimationClip>(clip);
  s.loop = loop;
  // The reference points into the machine's own list, so set its fields before adding another
  // state.
  return machine->states.emplace_back(s);
}

AnimationTransition& AnimFixture::Go(const std::string& from, const std::string& to,
                                     std::vector<AnimationCondition> conditions) {
  AnimationTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  return machine->transitions.emplace_back(t);
}

AnimationController& AnimFixture::Make() {
  rig = &SceneObject::Create("rig");
  // Kept inactive until the child and the state machine are in place, because waking the
  // controller resolves the clips' paths.
  rig->SetActive(false);
  probe = &rig->AddComponent<AnimProbe>();
  arm = &SceneObject::Create("Arm", Ref(*rig)).AddComponent<AnimProbe>();
  anim = &rig->AddComponent<AnimationController>();
  anim->stateMachine = Ref<AnimationStateMachine>(machine.get());
  rig->SetActive(true);
  return *anim;
}

ClipCurve Line(const std::string& path, float v0, float t1, float v1) {
  return {path, AnimationCurve::Linear(0, v0, t1, v1)};
}

ClipEvent Call(float time, const std::string& method, const std::string& target) {
  ClipEvent e;
  e.time = time;
  e.method = method;
  e.target = target;
  return e;
}

}  // namespace Airturn::Test
