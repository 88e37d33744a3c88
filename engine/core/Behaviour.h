#pragma once
#include "engine/core/Component.h"

namespace Engine {

/// A component that can be switched off: a disabled behaviour gets no per-frame hooks and no
/// Start until it is enabled again.
class Behaviour : public Component {
  AIRTURN_OBJECT(Behaviour, Component)

 public:
  bool enabled() const { return enabled_; }
  /// Calls OnEnable / OnDisable when the change makes it (in)active and enabled.
  void SetEnabled(bool value);

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
