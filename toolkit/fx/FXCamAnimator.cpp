/*
 * Passes a trigger name on to the animator, if one is set.
 */
#include "toolkit/fx/FXCamAnimator.h"

namespace Toolkit {

void FXCamAnimator::Trigger(const std::string& trigger) {
  if (Engine::AnimationController* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace Toolkit
