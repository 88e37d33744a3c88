#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace Toolkit {

/// Puts its object halfway between two others, when `Place` is called (from authored events).
class PlaceBetween final : public Engine::Behaviour {
  AIRTURN_OBJECT(PlaceBetween, Engine::Behaviour)

 public:
  Engine::Ref<Engine::SceneObject> obj1;
  Engine::Ref<Engine::SceneObject> obj2;

  /// Moves to the midpoint of the two world positions; does nothing unless both are set.
  void Place();

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "obj1", obj1);
    Field(v, "obj2", obj2);
  }
  static void DeclareMethods(Engine::MethodList& m) { m.Add("Place", &PlaceBetween::Place); }
};

}  // namespace Toolkit
