#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Toolkit::Pooling {

/// Marks a template as poolable, and ties each of its instances to the pool that made it.
class PooledObject final : public Engine::Component {
  AIRTURN_OBJECT(PooledObject, Engine::Component)

 public:
  /// Destroying an instance still tied to a pool is a misuse: it warns and leaves the pool.
  ~PooledObject() override;

  /// The id of the pool this instance belongs to; -1 for a template, a plain or a cut-loose one.
  int32_t PoolId() const { return poolId; }
  /// True while the instance is out of its pool.
  bool Used() const { return used; }

  /// Marks it in use, then calls `OnReset` on its listeners.
  void Use();
  /// Marks it free, then calls `OnRelease` on its listeners.
  void Release();
  void AddToPool(int32_t id) { poolId = id; }
  void RemoveFromPool() { poolId = -1; }

 private:
  void Notify(void (PooledObjectListener::*hook)());

  // Run-time state, not authored: every instance starts cut loose and in use.
  int32_t poolId = -1;
  bool used = true;
};

}  // namespace Toolkit::Pooling
