#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentCall.h"

namespace Engine {

/// What a controller's parameter list shows: name, kind and the hash it is also found by.
struct AnimationParameterInfo {
  std::string_view name;
  AnimationParameterKind kind;
  int32_t hash;
};

/// Runs a state machine (`AnimationStateMachine`) on its scene object: parameters set by code
/// choose the transitions, the current state's clip writes its curves to the properties its paths
/// name below this object and calls its events. Evaluated once per frame after Update (by the
/// loop's `AnimationSystem`), on scaled time unless `unscaledTime`. An inactive object pauses it;
/// disabling it stops it where it is (a ragdoll takes over from there).
///
/// Clip paths are resolved once, when the controller wakes (or is first used); a path that does
/// not resolve is reported (at load, with the template's file and member) and its curve skipped.
class AnimationController final : public Behaviour {
  AIRTURN_OBJECT(AnimationController, Behaviour)

 public:
  Ref<AnimationStateMachine> stateMachine;  ///< authored
  bool unscaledTime = false;                ///< authored: keeps running at time scale 0

  /// The hash parameters are found by (the same as `AnimationParameterHash`).
  static int32_t StringToHash(std::string_view name) { return AnimationParameterHash(name); }

  // --- Parameters: by name or hash. A wrong name or kind logs a warning and returns false. ---
  /// A trigger stays set until a transition that tests it fires, or it is reset.
  bool SetTrigger(std::string_view name) { return SetTrigger(StringToHash(name)); }
  bool SetTrigger(int32_t hash);
  bool ResetTrigger(std::string_view name) { return ResetTrigger(StringToHash(name)); }
  bool ResetTrigger(int32_t hash);
  bool SetBool(std::string_view name, bool value) { return SetBool(StringToHash(name), value); }
  bool SetBool(int32_t hash, bool value);
  bool SetFloat(std::string_view name, float value) { return SetFloat(StringToHash(name), value); }
  bool SetFloat(int32_t hash, float value);
  bool SetInteger(std::string_view name, int32_t value) {
    return SetInteger(StringToHash(name), value);
  }
  bool SetInteger(int32_t hash, int32_t value);
  /// The value, or false / 0 (with a warning) when there is no such parameter of that kind.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t hash) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t hash) const;
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t hash) const;
  /// Whether a trigger is set and waiting.
  bool IsTriggerSet(int32_t hash) const;

  /// The parameters in declaration order.
  std::size_t parameterCount() const;
  AnimationParameterInfo parameter(std::size_t i) const;

  // --- Playback ------------------------------------------------------------------------------
  /// The current state's name ("" without a state machine).
  std::string_view currentState() const;
  bool IsInState(std::string_view name) const { return currentState() == name; }
  /// Seconds played in the current state (state speed included).
  double stateTime() const;
  /// Clip lengths played in the current state: 1 at the end of its first pass.
  double normalizedTime() const;
  /// Whether a transition's blend is still under way.
  bool inTransition() const;

  /// One evaluation: transitions, then the pose, then the clip events, `dt` seconds on. The
  /// animation system calls it every frame with the frame time it runs on.
  void Evaluate(float dt);
  /// Rebuilds everything from `stateMachine` and the present tree (after either changed): the
  /// entry state, parameters at their defaults, paths resolved again.
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;
  /// In a template: the state machine's clips must resolve below this object.
  void CheckAuthored(AuthoringCheck& check) const override;

 private:
  struct Parameter {
    int32_t hash;
    AnimationParameterKind kind;
    float number;  // float value, or integer value
    bool flag;     // bool value, or trigger set
  };
  // The clips of the machine resolved below one object: channels, and per state its curves'
  // channels and its events.
  struct ClipBinding {
    struct State {
      std::size_t firstCurve = 0;  // into curveChannels: one channel (or -1) per clip curve
      std::size_t firstEvent = 0, eventCount = 0;  // into events, by time
    };
    struct Event {
      float time;
      PersistentCall call;
    };
    AnimationBindings channels;
    std::vector<State> states;
    std::vector<int> curveChannels;
    std::vector<Event> events;

    /// Faults (paths that do not resolve) go to `check`, at the member "/stateMachine".
    void Bind(const SceneObject& root, const AnimationStateMachine& machine, AuthoringCheck& check);
  };

  // Parameters are usable before the controller wakes (a menu's trigger set while its parent is
  // inactive), so the first use builds them. Never a const object: the cast is sound.
  void Build() const {
    if (!built_) const_cast<AnimationController*>(this)->Rebind();
  }
  Parameter* Find(int32_t hash, AnimationParameterKind kind, const char* op);
  const Parameter* Find(int32_t hash, AnimationParameterKind kind, const char* op) const;
  const AnimationClip* ClipOf(int state) const;
  double LengthOf(int state) const;
  float SpeedOf(int state) const;
  bool ConditionsHold(const CompiledStateMachine::Transition& t) const;
  bool ExitReached(const CompiledStateMachine::Transition& t, double n0, double n1) const;
  int ChooseTransition(double t0, double t1) const;
  void Fire(const CompiledStateMachine::Transition& t);
  void Sample();
  // The clip events of `state` between t0 and t1; false once this controller may not go on.
  bool FireEvents(int state, double t0, double t1, bool inclusive);
  bool FireEventsOnce(const ClipBinding::State& b, double lo, double hi, bool inclusive,
                      double offset);

  // Built from the state machine (run-time only: a clone builds its own).
  mutable bool built_ = false;
  CompiledStateMachine machine_;
  std::vector<Parameter> params_;
  ClipBinding clips_;
  std::vector<float> blendFrom_;  // per channel: the pose a transition blends from
  int current_ = -1;
  double time_ = 0;
  bool entered_ = true;  // the first evaluation in a state includes its time 0
  float blendDuration_ = 0, blendElapsed_ = 0;
};

}  // namespace Engine
