#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/FieldBounds.h"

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
    Engine::RejectOutside(v, "noMoveDieDuration", noMoveDieDuration, 0.0f, 3600.0f);
    Engine::RejectOutside(v, "noMoveMaxDelta", noMoveMaxDelta, 0.0f, 1000.0f);
  }
};

}  // namespace Game
