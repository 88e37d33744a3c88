/*
 * Registers the toolkit's widget and menu types in one call.
 */
#include "toolkit/ui/ToolkitUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/ui/UIHoldButton.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIIncrementableGauge.h"
#include "toolkit/ui/UIMenusController.h"
#include "toolkit/ui/UITouchable.h"

namespace Toolkit::UI {

void RegisterToolkitUITypes() {
  Engine::TypeRegistry::Register<UIHoldButton>();
  Engine::TypeRegistry::Register<UITouchable>();
  // UIMenuBase has no header of its own in the list above; its declaration comes in through one of
  // the other widget headers.
  Engine::TypeRegistry::Register<UIMenuBase>();
  Engine::TypeRegistry::Register<UIMenusController>();
  Engine::TypeRegistry::Register<UIIncrementableCounter>();
  Engine::TypeRegistry::Register<UIIncrementableGauge>();
}

}  // namespace Toolkit::UI
