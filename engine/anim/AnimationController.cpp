/*
 * Plays a state machine on a scene object. Rebind compiles the machine, copies its parameter
 * defaults and resolves each state's clip into channels and callable events; the other methods
 * work on those tables, so public entry points that need them call Build first. Each Evaluate
 * advances the state's time, may take one transition, writes the pose, then calls the events the
 * frame passed over. Transitions blend from a snapshot of the channel values, not from the old
 * clip, which stops running once its state is left.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PropertyPath.h"
#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// A loop pass is a clip length; a frame that spans more than this many (a tiny clip at a huge
// speed) fires the events of the last ones only.
constexpr int kMaxPassesPerFrame = 64;

const char* KindName(AnimationParameterKind k) {
  switch (k) {
    case AnimationParameterKind::Trigger: return "trigger";
    case AnimationParameterKind::Bool: return "bool";
    case AnimationParameterKind::Float: return "float";
    case AnimationParameterKind::Int: return "integer";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Faults found while the game runs go to the log, with the controller as context.
class LogCheck final : public AuthoringCheck {
 public:
  explicit LogCheck(const Object& context) : context_(context) {}
  void Fail(std::string_view member, const std::string& message) override {
    Log::Error(
        "AnimationController: " + std::string(member) + (member.empty() ? "" : ": ") + message,
        &context_);
  }

 private:
  const Object& context_;
};

// The clip's faults are reported at the controller's "stateMachine" member, naming the clip.
void ClipFault(AuthoringCheck& check, const AnimationClip& clip, const std::string& member,
               const std::string& message) {
  check.Fail("/stateMachine", "clip \"" + clip.name() + "\" " + member + ": " + message);
}

}  // namespace

// --- Building ------------------------------------------------------------------------------------

void AnimationController::ClipBinding::Bind(const SceneObject& root,
                                            const AnimationStateMachine& machine,
                                            AuthoringCheck& check) {
  // Everything is cleared first, so binding again leaves no entries from an earlier machine. The
  // states table has one entry per machine state, including those without a clip, and can be
  // indexed by state number.
  channels.Clear();
  states.assign(machine.states.size(), State{});
  curveChannels.clear();
  events.clear();
  for (std::size_t s = 0; s < machine.states.size(); ++s) {
    State& state = states[s];
    state.firstCurve = curveChannels.size();
    state.firstEvent = events.size();
    const AnimationClip* clip = machine.states[s].clip.Get();
    if (!clip) continue;
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
      const Result<int> channel = channels.Bind(root, clip->curves[i].path);
      if (!channel)
        ClipFault(check, *clip, "/curves/" + std::to_string(i) + "/path", channel.error);
      // A failed curve still takes a slot, as -1, because Sample finds curve i at firstCurve + i.
      // Skipping the slot would shift every later curve onto the wrong channel.
      curveChannels.push_back(channel ? channel.value : -1);
    }
    for (std::size_t i = 0; i < clip->events.size(); ++i) {
      const ClipEvent& e = clip->events[i];
      const std::string at = "/events/" + std::to_string(i);
      const Result<PropertyPath> path = PropertyPath::Parse(e.target, false);
      const Result<Component*> target = path ? AnimationBindings::FindComponent(root, path.value)
                                             : Result<Component*>::Fail(path);
      PersistentCall call{Ref<Object>(target.value),
                          e.method,
                          e.argument,
                          e.boolValue,
                          e.intValue,
                          e.floatValue,
                          e.stringValue,
                          {}};
      // Resolving here reports a missing method at bind time instead of when the event comes due.
      const Result<const Method*> found =
          target ? call.Resolve({}) : Result<const Method*>::Fail(target);
      if (!found) {
        ClipFault(check, *clip, at + "/target", found.error);
        // Unlike curves, failed events leave no slot: nothing looks them up by their index in the
        // clip, and eventCount is taken from what was kept.
        continue;
      }
      events.push_back({e.time, std::move(call)});
    }
    state.eventCount = events.size() - state.firstEvent;
    // Sorts only this state's tail of the shared list, so the ranges of earlier states stay valid.
    // FireEventsOnce relies on time order to stop early, and the stable sort keeps events at the
    // same time in authored order.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(state.firstEvent), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
}

void AnimationController::Rebind() {
  // Set before anything can fail, so a missing machine or one that does not compile is not retried
  // on every use. It then takes another Rebind to pick up a corrected machine.
  built_ = true;
  machine_ = {};
  params_.clear();
  clips_ = {};
  // Stays -1 on the early returns below, which is how Evaluate and the playback queries know there
  // is nothing to play.
  current_ = -1;
  const AnimationStateMachine* m = stateMachine.Get();
  if (!m) return;
  LogCheck log(*this);
  if (!m->Compile(machine_, log)) return;
  // Parameters keep the asset's order, since compiled conditions, speed parameters and
  // parameter(i) all refer to them by index. Triggers start unset.
  for (const AnimationParameter& p : m->parameters) {
    const bool isInt = p.kind == AnimationParameterKind::Int;
    params_.push_back({AnimationParameterHash(p.name), p.kind,
                       isInt ? static_cast<float>(p.defaultInt) : p.defaultFloat,
                       p.kind == AnimationParameterKind::Bool && p.defaultBool});
  }
  clips_.Bind(sceneObject(), *m, log);
  // One slot per channel, so Fire can copy the pose by channel index. It must follow Bind, which
  // decides how many channels there are.
  blendFrom_.assign(clips_.channels.size(), 0.0f);
  current_ = machine_.entry;
  time_ = 0;
  entered_ = true;
  blendDuration_ = blendElapsed_ = 0;
}

void AnimationController::CheckAuthored(AuthoringCheck& check) const {
  const AnimationStateMachine* m = stateMachine.Get();
  if (!m) return;
  // Binds into a local that is dropped on return, so checking leaves the controller's own playback
  // tables alone.
  ClipBinding trial;
  trial.Bind(sceneObject(), *m, check);
}

// Build, not Rebind: parameters set before waking have already built the tables, and rebuilding
// would put them back to their defaults.
void AnimationController::Awake() { Build(); }

void AnimationController::OnEnable() { AnimationSystem::Join(*this); }

void AnimationController::OnDisable() { AnimationSystem::Leave(*this); }

void AnimationController::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "stateMachine", stateMachine);
  Field(v, "unscaledTime", unscaledTime);
}

// --- Parameters ----------------------------------------------------------------------------------

const AnimationController::Parameter* AnimationController::Find(int32_t hash,
                                                                AnimationParameterKind kind,
                                                                const char* op) const {
  // The hash is matched before the kind, so a parameter of the wrong kind gets its own warning and
  // ends the search. Callers get null in both failure cases and must test for it.
  Build();
  for (const Parameter& p : params_) {
    if (p.hash != hash) continue;
    if (p.kind == kind) return &p;
    Log::Warning(std::string("AnimationController.") + op + ": the parameter is a " +
                     KindName(p.kind) + ", not a " + KindName(kind),
                 this);
    return nullptr;
  }
  Log::Warning(std::string("AnimationController.") + op + ": no parameter has the hash " +
                   std::to_string(hash),
               this);
  return nullptr;
}

AnimationController::Parameter* AnimationController::Find(int32_t hash, AnimationParameterKind kind,
                                                          const char* op) {
  // Casting const away is sound here because this overload is called on a non-const controller.
  return const_cast<Parameter*>(std::as_const(*this).Find(hash, kind, op));
}

bool AnimationController::SetTrigger(int32_t hash) {
  Parameter* p = Find(hash, AnimationParameterKind::Trigger, "SetTrigger");
  if (p) p->flag = true;
  return p;
}

bool AnimationController::ResetTrigger(int32_t hash) {
  Parameter* p = Find(hash, AnimationParameterKind::Trigger, "ResetTrigger");
  if (p) p->flag = false;
  return p;
}

bool AnimationController::SetBool(int32_t hash, bool value) {
  Parameter* p = Find(hash, AnimationParameterKind::Bool, "SetBool");
  if (p) p->flag = value;
  return p;
}

bool AnimationController::SetFloat(int32_t hash, float value) {
  Parameter* p = Find(hash, AnimationParameterKind::Float, "SetFloat");
  if (p) p->number = value;
  return p;
}

bool AnimationController::SetInteger(int32_t hash, int32_t value) {
  Parameter* p = Find(hash, AnimationParameterKind::Int, "SetInteger");
  // Integers share the float field with float parameters, so conditions and speed multipliers read
  // both kinds the same way.
  if (p) p->number = static_cast<float>(value);
  return p;
}

bool AnimationController::GetBool(int32_t hash) const {
  const Parameter* p = Find(hash, AnimationParameterKind::Bool, "GetBool");
  return p && p->flag;
}

float AnimationController::GetFloat(int32_t hash) const {
  const Parameter* p = Find(hash, AnimationParameterKind::Float, "GetFloat");
  return p ? p->number : 0.0f;
}

int32_t AnimationController::GetInteger(int32_t hash) const {
  const Parameter* p = Find(hash, AnimationParameterKind::Int, "GetInteger");
  return p ? static_cast<int32_t>(p->number) : 0;
}

bool AnimationController::IsTriggerSet(int32_t hash) const {
  const Parameter* p = Find(hash, AnimationParameterKind::Trigger, "IsTriggerSet");
  return p && p->flag;
}

std::size_t AnimationController::parameterCount() const {
  Build();
  return params_.size();
}

AnimationParameterInfo AnimationController::parameter(std::size_t i) const {
  Build();
  // An index out of range throws here, before the asset's list is indexed. The name comes from the
  // asset because the run-time parameter keeps only the hash.
  const Parameter& p = params_.at(i);
  return {stateMachine->parameters[i].name, p.kind, p.hash};
}

// --- Playback ------------------------------------------------------------------------------------

std::string_view AnimationController::currentState() const {
  Build();
  const AnimationStateMachine* m = stateMachine.Get();
  return m && current_ >= 0 ? std::string_view(m->states[current_].name) : std::string_view{};
}

// Not wrapped in looping states: after two and a half passes of a 2 second clip it reads 5. Sample
// wraps its own copy.
double AnimationController::stateTime() const { return time_; }

double AnimationController::normalizedTime() const {
  return current_ >= 0 && stateMachine ? time_ / LengthOf(current_) : 0.0;
}

// A transition with zero duration gives 0 < 0, so it never counts as under way.
bool AnimationController::inTransition() const { return blendElapsed_ < blendDuration_; }

const AnimationClip* AnimationController::ClipOf(int state) const {
  return stateMachine->states[state].clip.Get();
}

double AnimationController::LengthOf(int state) const {
  // A state without a clip holds its pose; its time still runs, one second to a pass.
  const AnimationClip* clip = ClipOf(state);
  // Callers divide by this, which is why a clip's length has to be positive.
  return clip ? clip->length : 1.0;
}

float AnimationController::SpeedOf(int state) const {
  float speed = stateMachine->states[state].speed;
  // The parameter multiplies the authored speed: speed 2 with a parameter at 1.5 plays at 3. A
  // negative index means the state has no speed parameter.
  if (const int p = machine_.speedParameter[state]; p >= 0) speed *= params_[p].number;
  // The state machine plays forwards only: a negative multiplier holds the state still.
  return std::max(speed, 0.0f);
}

bool AnimationController::ConditionsHold(const CompiledStateMachine::Transition& t) const {
  using M = AnimationConditionMode;
  // All conditions must hold, so a transition without any passes. Triggers are only read here;
  // Fire clears them, so a transition that is tested but not taken does not use one up.
  for (std::size_t i = 0; i < t.conditionCount; ++i) {
    const CompiledStateMachine::Condition& c = machine_.conditions[t.firstCondition + i];
    const Parameter& p = params_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case M::If: holds = p.flag; break;
      case M::IfNot: holds = !p.flag; break;
      case M::Greater: holds = p.number > c.threshold; break;
      case M::Less: holds = p.number < c.threshold; break;
      case M::Equals: holds = p.number == c.threshold; break;
      case M::NotEqual: holds = p.number != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool AnimationController::ExitReached(const CompiledStateMachine::Transition& t, double n0,
                                      double n1) const {
  // Without an exit time, the conditions alone decide.
  if (!t.def->hasExitTime) return true;
  const double e = t.def->exitTime;
  // In a looping state an exit time within a pass comes round again on every pass.
  if (stateMachine->states[current_].loop && e < 1.0)
    return std::floor(n1 - e) > std::floor(n0 - e);
  // Here the test stays true once the point is passed, so the transition can wait for its
  // conditions.
  return n1 >= e;
}

int AnimationController::ChooseTransition(double t0, double t1) const {
  const double length = LengthOf(current_);
  // The first match in compiled order wins, so that order is the priority between transitions.
  for (std::size_t i = 0; i < machine_.transitions.size(); ++i) {
    const CompiledStateMachine::Transition& t = machine_.transitions[i];
    if (t.from != current_ && t.from != CompiledStateMachine::kAnyState) continue;
    // Without this, an any-state transition on a bool that stays true would restart its own target
    // on every evaluation. A transition authored from a state to itself is not held back.
    if (t.from == CompiledStateMachine::kAnyState && t.to == current_ &&
        !t.def->canTransitionToSelf)
      continue;
    if (ExitReached(t, t0 / length, t1 / length) && ConditionsHold(t)) return static_cast<int>(i);
  }
  return -1;
}

void AnimationController::Fire(const CompiledStateMachine::Transition& t) {
  for (std::size_t i = 0; i < t.conditionCount; ++i) {
    Parameter& p = params_[machine_.conditions[t.firstCondition + i].parameter];
    // Only the triggers this transition tests are used up; others stay set for later evaluations.
    if (p.kind == AnimationParameterKind::Trigger) p.flag = false;
  }
  // Takes the last values of all channels, so a transition that interrupts a blend starts from the
  // half-blended pose without a jump.
  for (std::size_t c = 0; c < clips_.channels.size(); ++c)
    blendFrom_[c] = clips_.channels.value(static_cast<int>(c));
  current_ = t.to;
  time_ = 0;
  // Makes the next evaluation include time 0, so events at the very start of the new state are not
  // lost.
  entered_ = true;
  blendDuration_ = t.def->duration;
  blendElapsed_ = 0;
}

void AnimationController::Sample() {
  const AnimationClip* clip = ClipOf(current_);
  // Nothing is written, so the properties keep their last values.
  if (!clip) return;
  const double length = clip->length;
  const bool loop = stateMachine->states[current_].loop;
  // At 5 seconds into a 2 second clip, a looping state samples at 1 and any other holds at 2.
  const auto t = static_cast<float>(loop ? std::fmod(time_, length) : std::min(time_, length));
  // The blend weight: 0.05 seconds into a 0.2 second blend gives 0.25, so a channel going from 10
  // to 20 is written as 12.5. A zero duration skips the division and takes the new pose at once.
  const float w = blendDuration_ > 0 ? std::min(blendElapsed_ / blendDuration_, 1.0f) : 1.0f;
  const ClipBinding::State& s = clips_.states[current_];
  for (std::size_t i = 0; i < clip->curves.size(); ++i) {
    const int channel = clips_.curveChannels[s.firstCurve + i];
    if (channel < 0) continue;
    float v = clip->curves[i].curve.Evaluate(t);
    // Discrete channels take the new state's value from the start of the blend, since a flag has
    // no halfway value.
    if (w < 1 && !clips_.channels.discrete(channel))
      v = blendFrom_[channel] + (v - blendFrom_[channel]) * w;
    clips_.channels.Write(channel, v);
  }
  // Write holds rotations back, so this must come after the last curve.
  clips_.channels.Flush();
}

bool AnimationController::FireEventsOnce(const ClipBinding::State& s, double lo, double hi,
                                         bool inclusive, double offset) {
  // Lets the loop notice that a called method destroyed this controller. It is tested before any
  // member is touched again.
  const Ref<AnimationController> self(this);
  for (std::size_t i = 0; i < s.eventCount; ++i) {
    const ClipBinding::Event& e = clips_.events[s.firstEvent + i];
    // Event times count from the start of a pass; the offset moves them onto the state's running
    // time. In a pass starting at 2, an event at 0.5 is due at 2.5.
    const double at = offset + e.time;
    if (at > hi) break;
    // The start is normally excluded because the previous frame's range ended there and already
    // fired it.
    if (at < lo || (at == lo && !inclusive)) continue;
    e.call.Invoke({});
    // The method may have switched this controller off, or destroyed it.
    if (!self || !IsActiveAndEnabled()) return false;
  }
  return true;
}

bool AnimationController::FireEvents(int state, double t0, double t1, bool inclusive) {
  const ClipBinding::State& s = clips_.states[state];
  if (s.eventCount == 0 || t1 < t0) return true;
  const double length = LengthOf(state);
  // Past the end of a clip that does not loop there is nothing left to fire. An event exactly at
  // the end fires in the frame that reaches it, and the open start keeps it from firing again.
  if (!stateMachine->states[state].loop)
    return t0 > length || FireEventsOnce(s, t0, std::min(t1, length), inclusive, 0);
  // One pass of the clip at a time, so that an event fires once on every pass the frame spans.
  auto pass = static_cast<int64_t>(std::floor(t0 / length));
  const auto last = static_cast<int64_t>(std::floor(t1 / length));
  // Drops the oldest passes of an overlong frame: with last = 100, the loop starts no earlier than
  // pass 36.
  pass = std::max(pass, last - kMaxPassesPerFrame);
  for (; pass <= last; ++pass) {
    const double start = static_cast<double>(pass) * length;
    // Cuts the frame to this pass. With length 2, a frame from 1.5 to 4.5 covers 1.5 to 2, 2 to 4
    // and 4 to 4.5.
    const double lo = std::max(t0, start), hi = std::min(t1, start + length);
    // Only the frame's own start is open: it was the end of the previous frame.
    if (!FireEventsOnce(s, lo, hi, lo > t0 || inclusive, start)) return false;
  }
  return true;
}

void AnimationController::Evaluate(float dt) {
  Build();
  // An unloaded state machine leaves the pose where it is.
  if (current_ < 0 || !stateMachine) return;
  // State, time range and entry flag are kept in locals because Fire overwrites the members, while
  // the events below still belong to the state this frame played.
  const int state = current_;
  const double t0 = time_;
  const double t1 = time_ + static_cast<double>(dt) * SpeedOf(state);
  const bool inclusive = entered_;
  time_ = t1;
  entered_ = false;
  // Advanced before a transition is chosen, so Fire's reset to 0 stands and the new blend's first
  // pose has weight 0.
  blendElapsed_ += dt;
  if (const int t = ChooseTransition(t0, t1); t >= 0) Fire(machine_.transitions[t]);
  Sample();
  if (!IsActiveAndEnabled()) return;  // the pose switched this controller's object off
  // Last, because a called method may destroy this controller; no member is used afterwards. The
  // state just left still gets its events up to t1, and the new state's events begin with the next
  // evaluation.
  FireEvents(state, t0, t1, inclusive);
}

}  // namespace Engine
