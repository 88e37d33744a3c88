/*
 * Registers the toolkit's top-level components with the engine's type registry in a single call.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/UIAlignToWorldPosition.h"
#include "toolkit/UIAlignToWorldTarget.h"
#include "toolkit/UIInputBlocker.h"
#include "toolkit/UINonDrawingGraphic.h"
#include "toolkit/UIToggleOffGraphic.h"

namespace Toolkit {

// Has to run before assets that name these types are loaded. A new component needs its own line
// here and its header above.
void RegisterToolkitTypes() {
  Engine::TypeRegistry::Register<TextWrapper>();
  Engine::TypeRegistry::Register<UIInputBlocker>();
  Engine::TypeRegistry::Register<UIAlignToWorldPosition>();
  Engine::TypeRegistry::Register<UIAlignToWorldTarget>();
  Engine::TypeRegistry::Register<UINonDrawingGraphic>();
  Engine::TypeRegistry::Register<UIToggleOffGraphic>();
}

}  // namespace Toolkit
