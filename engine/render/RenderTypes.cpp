/*
 * Registers the render components with the type registry; a new component needs its own line here
 * to be registered too.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

void RegisterRenderTypes() {
  TypeRegistry::Register<BlobShadow>();
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<RenderSettings>();
}

}  // namespace Engine
