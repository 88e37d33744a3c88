/*
 * Copies the two authored values into the mesh renderer in `Awake` alone, so changing the fields
 * afterwards does not reach the renderer.
 */
#include "toolkit/fx/SortingLayer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace Toolkit {

void SortingLayer::Awake() {
  Engine::MeshRenderer* renderer = GetComponent<Engine::MeshRenderer>();
  if (!renderer) {
    Engine::Log::Error("SortingLayer needs a MeshRenderer on its object", &sceneObject());
    return;
  }
  renderer->sortingLayerName = SortingLayerName;
  renderer->sortingOrder = SortingOrder;
}

}  // namespace Toolkit
