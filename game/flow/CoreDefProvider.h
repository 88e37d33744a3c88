#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreDef.h"

namespace Game {

/// Hands its `coreDef` to every `CoreBehaviour` on its scene object or below it.
class CoreDefProvider final : public Engine::Component {
  AIRTURN_OBJECT(CoreDefProvider, Engine::Component)

 public:
  Engine::Ref<CoreDef> coreDef;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "coreDef", coreDef);
  }
};

}  // namespace Game
