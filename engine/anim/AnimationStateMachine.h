#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Enum.h"

namespace Engine {

class AuthoringCheck;

enum class AnimationParameterKind { Trigger, Bool, Float, Int };
AIRTURN_ENUM(AnimationParameterKind, Trigger, Bool, Float, Int)

/// A named input of the state machine; the defaults are its value when a controller starts.
struct AnimationParameter {
  std::string name;
  AnimationParameterKind kind = AnimationParameterKind::Trigger;
  bool defaultBool = false;
  float defaultFloat = 0;
  int32_t defaultInt = 0;

  void Reflect(FieldVisitor& v);
};

/// A state plays its clip (or, without one, holds the pose) at `speed`, times the float parameter
/// `speedParameter` when one is named; a looping state starts the clip over at its end.
struct AnimationState {
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1;
  std::string speedParameter;
  bool loop = false;

  void Reflect(FieldVisitor& v);
};

/// If: a trigger is set or a bool is true. IfNot: a bool is false. The others compare a float or
/// integer parameter with `threshold`.
enum class AnimationConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
AIRTURN_ENUM(AnimationConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimationCondition {
  std::string parameter;
  AnimationConditionMode mode = AnimationConditionMode::If;
  float threshold = 0;

  void Reflect(FieldVisitor& v);
};

/// From the state `from` ("*": from any state) to `to`, when every condition holds and, with
/// `hasExitTime`, once the state has played `exitTime` of its clip (1: its end; in a looping
/// state a value below 1 is reached again on every pass). Firing consumes the triggers it tests.
/// Over `duration` seconds the new state's pose blends in from the pose it left.
struct AnimationTransition {
  std::string from;
  std::string to;
  std::vector<AnimationCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  /// For "*" transitions: whether one may restart the state it leads to.
  bool canTransitionToSelf = true;

  void Reflect(FieldVisitor& v);
};

/// The state machine with indices in place of names, as a controller runs it.
struct CompiledStateMachine {
  static constexpr int kAnyState = -1;
  struct Condition {
    int parameter;
    AnimationConditionMode mode;
    float threshold;
  };
  struct Transition {
    const AnimationTransition* def;
    int from;  // kAnyState for "*"
    int to;
    std::size_t firstCondition, conditionCount;
  };
  std::vector<int> speedParameter;  // per state, -1 when none
  std::vector<Transition> transitions;
  std::vector<Condition> conditions;
  int entry = 0;
};

/// Authored animation logic shared by every controller that names it: parameters, states and the
/// transitions between them. Checked when loaded (every name must match).
class AnimationStateMachine final : public DataAsset {
  AIRTURN_OBJECT(AnimationStateMachine, DataAsset)

 public:
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;  ///< tried in this order, "*" ones first
  std::string entryState;                        ///< empty: the first state

  /// Resolves the names into `out`; reports every fault to `check`; false when there was one.
  bool Compile(CompiledStateMachine& out, AuthoringCheck& check) const;

  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;

 private:
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  void CheckParameters(AuthoringCheck& check) const;
  void CheckStates(AuthoringCheck& check, CompiledStateMachine& out) const;
  void CheckTransition(std::size_t i, AuthoringCheck& check, CompiledStateMachine& out) const;
};

/// The hash of a parameter name, as controllers look parameters up by: 32-bit FNV-1a.
int32_t AnimationParameterHash(std::string_view name);

}  // namespace Engine
