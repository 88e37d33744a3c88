/*
 * Assembles loop systems that need no window, adding input before rendering.
 */
#include "engine/render/HeadlessSystems.h"

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

ScriptedInput& AddScriptedInput(Loop& loop) {
  auto script = std::make_unique<ScriptedInput>();
  // Moving the unique_ptr does not move the script itself, so this reference stays good while the
  // input system keeps it.
  ScriptedInput& result = *script;
  loop.AddSystem(std::make_unique<InputSystem>(std::move(script)));
  return result;
}

ScriptedInput& AddHeadlessSystems(Loop& loop) {
  ScriptedInput& input = AddScriptedInput(loop);
  loop.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
  return input;
}

}  // namespace Engine
