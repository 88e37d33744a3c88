#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreDef.h"

namespace Game {

/// Base of the gameplay components that read the `CoreDef`: they find it through the nearest
/// `CoreDefProvider` at or above their scene object, so objects made at run time under the
/// game's container need no reference of their own.
class CoreBehaviour : public Engine::Behaviour {
  AIRTURN_OBJECT(CoreBehaviour, Engine::Behaviour)

 public:
  /// The cached definition, else the nearest provider's (cached when it has one); none, with a
  /// warning on every read, when no provider is above this component.
  const Game::CoreDef* CoreDef() const;

  void Reflect(Engine::FieldVisitor& v) override;

 protected:
  CoreBehaviour() = default;

  mutable Engine::Ref<Game::CoreDef> coreDef;  ///< authored, or filled on first read
};

}  // namespace Game
