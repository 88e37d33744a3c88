/*
 * Adds up frame time and releases the object once the minimum is reached; without an `FX` beside
 * it, time alone decides.
 */
#include "toolkit/fx/ReleaseWhenDone.h"

#include "engine/core/Time.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit {

void ReleaseWhenDone::LateUpdate() {
  elapsed += Engine::Time::deltaTime();
  const FX* fx = GetComponent<FX>();
  if (elapsed < minimumTime || (fx && fx->IsPlaying())) return;
  Pooling::PoolsManager::ReleaseObject(sceneObject());
}

}  // namespace Toolkit
