#pragma once
#include "engine/core/ComponentSet.h"
#include "engine/core/Loop.h"

namespace Engine {

class AnimationController;

/// Evaluates the loop's enabled animation controllers of active objects once per frame, after
/// Update and its routines, in the order they were enabled. Controllers find it (or add it) when
/// they are enabled.
class AnimationSystem final : public LoopSystem {
 public:
  /// The loop's animation system, added to it when it has none.
  static AnimationSystem& Of(Loop& loop);

  void Add(AnimationController& c);
  void Remove(const AnimationController& c);
  std::size_t size() const { return controllers_.size(); }

  void AfterUpdate() override;

 private:
  ComponentSet<AnimationController> controllers_;
};

}  // namespace Engine
