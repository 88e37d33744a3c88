#pragma once
#include "engine/core/Behaviour.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Toolkit::Pooling {

/// Gives its object back to its pool (or destroys it) once `delay` seconds have run down; the
/// countdown restarts each time the object comes out of a pool.
class DelayedDestroy final : public Engine::Behaviour, public PooledObjectListener {
  AIRTURN_OBJECT(DelayedDestroy, Engine::Behaviour)

 public:
  float delay = 0;            ///< authored, seconds
  bool unscaledTime = false;  ///< authored: count real time instead of game time
  float remainingDelay = 0;   ///< seconds left

  void Start() override;
  void Update() override;
  void OnReset() override;
  void OnRelease() override {}

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Toolkit::Pooling
