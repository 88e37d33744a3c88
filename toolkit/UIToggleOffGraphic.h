#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Toolkit {

/// Shows `offGraphic` exactly while the toggle on the same object is off.
class UIToggleOffGraphic final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIToggleOffGraphic, Engine::Behaviour)

 public:
  Engine::Ref<Engine::UI::Graphic> offGraphic;
  Engine::Ref<Engine::UI::Toggle> toggle;

  /// Follows the toggle's state (read from the toggle, not from `value`).
  void OnToggleChanged(bool value);
  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Toolkit
