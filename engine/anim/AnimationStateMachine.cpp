/*
 * Turns a state machine authored with names into the index tables a controller runs, and reports
 * what is wrong with it on the way. Compile drives the work: parameters are checked first, then
 * states, then each transition in authored order, with states and transitions filling one output
 * and a single counter seeing the faults of all three steps. Name lookups give the position of the
 * first match, or -1. CheckAuthored runs the same pass on a throwaway output, so checking and
 * compiling apply the same rules.
 */
#include "engine/anim/AnimationStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AuthoringCheck.h"

namespace Engine {
namespace {

std::string QuoteName(std::string_view s) { return "\"" + std::string(s) + "\""; }

// NaN fails the comparison and infinity the second test; zero passes. Speeds and exit times are
// held to the same range as durations.
bool ValidSeconds(float s) { return s >= 0 && std::isfinite(s); }

// Which parameter kinds a condition mode can test.
bool Fits(AnimationConditionMode mode, AnimationParameterKind kind) {
  using M = AnimationConditionMode;
  using K = AnimationParameterKind;
  switch (mode) {
    case M::If: return kind == K::Trigger || kind == K::Bool;
    case M::IfNot: return kind == K::Bool;
    case M::Greater:
    case M::Less:
    case M::Equals:
    case M::NotEqual: return kind == K::Float || kind == K::Int;
  }
  // Reached only by a value that is none of the enumerators, which then fits no kind.
  return false;
}

}  // namespace

int32_t AnimationParameterHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    // Without the cast, a signed char holding a non-ASCII byte would sign-extend and flip the
    // upper 24 bits too, so the hash would depend on the platform's char.
    h ^= static_cast<uint8_t>(c);
    // Relies on unsigned arithmetic wrapping modulo 2^32; the same product in a signed type could
    // overflow, which is undefined.
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void AnimationParameter::Reflect(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "kind", kind);
  Field(v, "bool", defaultBool);
  Field(v, "float", defaultFloat);
  Field(v, "int", defaultInt);
}

void AnimationState::Reflect(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "clip", clip);
  Field(v, "speed", speed);
  Field(v, "speedParameter", speedParameter);
  Field(v, "loop", loop);
}

void AnimationCondition::Reflect(FieldVisitor& v) {
  Field(v, "parameter", parameter);
  Field(v, "mode", mode);
  Field(v, "threshold", threshold);
}

void AnimationTransition::Reflect(FieldVisitor& v) {
  Field(v, "from", from);
  Field(v, "to", to);
  Field(v, "conditions", conditions);
  Field(v, "hasExitTime", hasExitTime);
  Field(v, "exitTime", exitTime);
  Field(v, "duration", duration);
  Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimationStateMachine::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "parameters", parameters);
  Field(v, "states", states);
  Field(v, "transitions", transitions);
  Field(v, "entryState", entryState);
}

void AnimationStateMachine::CheckAuthored(AuthoringCheck& check) const {
  CompiledStateMachine unused;
  // The result can be dropped because each fault has already reached `check`.
  Compile(unused, check);
}

int AnimationStateMachine::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationStateMachine::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimationStateMachine::Compile(CompiledStateMachine& out, AuthoringCheck& check) const {
  // Counts the faults on their way to `check`.
  struct Counting final : AuthoringCheck {
    explicit Counting(AuthoringCheck& inner) : inner(inner) {}
    void Fail(std::string_view member, const std::string& message) override {
      ++faults;
      inner.Fail(member, message);
    }
    AuthoringCheck& inner;
    int faults = 0;
  } counting(check);

  // The steps below append, so tables from an earlier compile must go. This also puts entry back
  // to 0, the first state, which stands when entryState is empty.
  out = {};
  CheckParameters(counting);
  CheckStates(counting, out);
  // The partition below keeps authored order within both groups: Idle->Run, *->Hit, Run->Idle,
  // *->Die becomes *->Hit, *->Die, Idle->Run, Run->Idle. Condition ranges survive it because they
  // are indices into out.conditions, which is not reordered.
  for (std::size_t i = 0; i < transitions.size(); ++i) CheckTransition(i, counting, out);
  // "*" transitions are tried before those of the current state.
  std::stable_partition(out.transitions.begin(), out.transitions.end(),
                        [](const auto& t) { return t.from == CompiledStateMachine::kAnyState; });
  // After false, `out` must not be run: an unresolved name leaves -1 in it, and as a transition's
  // `from` that equals kAnyState.
  return counting.faults == 0;
}

void AnimationStateMachine::CheckParameters(AuthoringCheck& check) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string at = "/parameters/" + std::to_string(i) + "/name";
    const std::string& name = parameters[i].name;
    if (name.empty()) check.Fail(at, "a parameter needs a name");
    // Looks only at earlier parameters, so a clashing pair is reported once, at the later one.
    // Equal names also hash equally; the else keeps a duplicate from being reported as a hash
    // clash too.
    for (std::size_t j = 0; j < i; ++j) {
      if (parameters[j].name == name) {
        check.Fail(at, "parameter " + QuoteName(name) + " is declared twice");
      } else if (AnimationParameterHash(parameters[j].name) == AnimationParameterHash(name)) {
        check.Fail(at, "parameters " + QuoteName(parameters[j].name) + " and " + QuoteName(name) +
                           " have the same hash; rename one");
      }
    }
  }
}

void AnimationStateMachine::CheckStates(AuthoringCheck& check, CompiledStateMachine& out) const {
  if (states.empty()) check.Fail("/states", "a state machine needs at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimationState& s = states[i];
    const std::string at = "/states/" + std::to_string(i);
    if (s.name.empty()) check.Fail(at + "/name", "a state needs a name");
    // FindState gives the first match, so a repeated name finds an earlier index: in Idle, Run,
    // Idle the state at 2 finds 0.
    if (FindState(s.name) != static_cast<int>(i))
      check.Fail(at + "/name", "state " + QuoteName(s.name) + " is declared twice");
    if (!ValidSeconds(s.speed)) check.Fail(at + "/speed", "must be a number, 0 or more");
    int speedParameter = -1;
    if (!s.speedParameter.empty()) {
      speedParameter = FindParameter(s.speedParameter);
      if (speedParameter < 0 || parameters[speedParameter].kind != AnimationParameterKind::Float)
        check.Fail(at + "/speedParameter",
                   "no float parameter is named " + QuoteName(s.speedParameter));
    }
    // Pushed even for a faulty state, so that entry i keeps belonging to state i.
    out.speedParameter.push_back(speedParameter);
  }
  if (!entryState.empty()) {
    out.entry = FindState(entryState);
    if (out.entry < 0) check.Fail("/entryState", "no state is named " + QuoteName(entryState));
  }
}

void AnimationStateMachine::CheckTransition(std::size_t i, AuthoringCheck& check,
                                            CompiledStateMachine& out) const {
  const AnimationTransition& t = transitions[i];
  const std::string at = "/transitions/" + std::to_string(i);
  // kAnyState and a failed lookup are both -1, so the check below has to test the text as well as
  // the index.
  const int from = t.from == "*" ? CompiledStateMachine::kAnyState : FindState(t.from);
  if (t.from != "*" && from < 0)
    check.Fail(at + "/from", "no state is named " + QuoteName(t.from) + " (\"*\": any state)");
  const int to = FindState(t.to);
  if (to < 0) check.Fail(at + "/to", "no state is named " + QuoteName(t.to));
  if (t.hasExitTime && !ValidSeconds(t.exitTime))
    check.Fail(at + "/exitTime", "must be a number, 0 or more");
  if (!ValidSeconds(t.duration))
    check.Fail(at + "/duration", "must be a number of seconds, 0 or more");
  // Looks at the authored list, not the resolved one, so a transition whose conditions are all
  // faulty does not get this message as well.
  if (t.conditions.empty() && !t.hasExitTime)
    check.Fail(at, "a transition without conditions needs an exit time (it would fire at once)");
  const std::size_t first = out.conditions.size();
  for (std::size_t c = 0; c < t.conditions.size(); ++c) {
    const AnimationCondition& cond = t.conditions[c];
    const std::string cat = at + "/conditions/" + std::to_string(c);
    const int p = FindParameter(cond.parameter);
    // Skipping the condition keeps -1 from being used as an index into `parameters` just below.
    if (p < 0) {
      check.Fail(cat + "/parameter", "no parameter is named " + QuoteName(cond.parameter));
      continue;
    }
    if (!Fits(cond.mode, parameters[p].kind)) {
      check.Fail(cat + "/mode",
                 "cannot test the parameter " + QuoteName(cond.parameter) + " this way");
      continue;
    }
    out.conditions.push_back({p, cond.mode, cond.threshold});
  }
  // The conditions of a transition form one contiguous run: if the first transition has two and
  // the second has one, their ranges are {0, 2} and {2, 1}. &t points into `transitions`, so the
  // compiled machine is valid only while this asset lives and that vector is left unchanged.
  out.transitions.push_back({&t, from, to, first, out.conditions.size() - first});
}

}  // namespace Engine
