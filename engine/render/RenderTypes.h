#pragma once

namespace Engine {

/// Makes the render components nameable in asset files.
void RegisterRenderTypes();

}  // namespace Engine
