#include "toolkit/ui/ToolkitUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/ui/UIHoldButton.h"
#include "toolkit/ui/UITouchable.h"

namespace Toolkit::UI {

void RegisterToolkitUITypes() {
  Engine::TypeRegistry::Register<UIHoldButton>();
  Engine::TypeRegistry::Register<UITouchable>();
}

}  // namespace Toolkit::UI
