/*
 * Finds the shared tuning on demand: the first read climbs the parents for a provider and caches
 * its asset in a mutable field, so later reads skip the search.
 */
#include "game/flow/CoreBehaviour.h"

#include "engine/core/Log.h"
#include "game/flow/CoreDefProvider.h"

namespace Game {

const Game::CoreDef* CoreBehaviour::CoreDef() const {
  if (coreDef) return coreDef.Get();
  if (const auto* provider = GetComponentInParent<CoreDefProvider>())
    coreDef = provider->coreDef;  // may be empty: the next read searches again
  else
    Engine::Log::Warning("CoreBehaviour should be a child of its CoreDefProvider", this);
  return coreDef.Get();
}

void CoreBehaviour::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "coreDef", coreDef);
}

}  // namespace Game
