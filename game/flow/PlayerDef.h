#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/Field.h"

namespace Game {

/// Rider tuning.
struct PlayerDef {
  Engine::Ref<Engine::Template> prefab;  ///< rider and bike, root component `Player`
  float noMoveDieDuration = 0;           ///< seconds nearly still before dying
  float noMoveMaxDelta = 0;              ///< world units moved in that time that count as still

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "prefab", prefab);
    Engine::Field(v, "noMoveDieDuration", noMoveDieDuration);
    Engine::Field(v, "noMoveMaxDelta", noMoveMaxDelta);
  }
};

}  // namespace Game
