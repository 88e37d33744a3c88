/*
 * Folds the settings of each group from an object up to its root into one effect, starting from
 * neutral values, so nested alphas of 0.5 and 0.5 give 0.25 and ungrouped objects stay unchanged.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace Engine::UI {

CanvasGroup::Effect CanvasGroup::Combined(const SceneObject& object) {
  Effect e;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) {
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
    }
  }
  return e;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
}

}  // namespace Engine::UI
