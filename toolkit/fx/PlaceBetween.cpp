/*
 * Averages the world positions of two objects into its own, reading both afresh at each call and
 * keeping no state.
 */
#include "toolkit/fx/PlaceBetween.h"

#include "engine/core/Transform.h"

namespace Toolkit {

void PlaceBetween::Place() {
  const Engine::SceneObject* a = obj1.Get();
  const Engine::SceneObject* b = obj2.Get();
  if (a && b)
    transform().SetPosition((a->transform().position() + b->transform().position()) * 0.5f);
}

}  // namespace Toolkit
