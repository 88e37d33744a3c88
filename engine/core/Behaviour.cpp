/*
 * Switches a component on or off and tells Lifecycle only while its object is active in the
 * hierarchy.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Lifecycle.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before Lifecycle is called, so code that it runs already sees the new value.
  enabled_ = value;
  if (!sceneObject().activeInHierarchy()) return;
  if (value) {
    Lifecycle::Enter(*this);
  } else {
    Lifecycle::Leave(*this);
  }
}

void Behaviour::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "enabled", enabled_);
}

}  // namespace Engine
