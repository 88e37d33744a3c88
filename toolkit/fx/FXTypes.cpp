/*
 * Registers the effect components with the type registry in one call. Register is given each
 * concrete type, so a new component needs both its include above and its own line in the function.
 */
#include "toolkit/fx/FXTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/fx/DisableOnStart.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/fx/PlaceBetween.h"
#include "toolkit/fx/ReleaseWhenDone.h"
#include "toolkit/fx/SortingLayer.h"

namespace Toolkit {

void RegisterFXTypes() {
  Engine::TypeRegistry::Register<FX>();
  Engine::TypeRegistry::Register<FXCamAnimator>();
  Engine::TypeRegistry::Register<FacingCamera>();
  Engine::TypeRegistry::Register<SortingLayer>();
  Engine::TypeRegistry::Register<PlaceBetween>();
  Engine::TypeRegistry::Register<DisableOnStart>();
  Engine::TypeRegistry::Register<ReleaseWhenDone>();
}

}  // namespace Toolkit
