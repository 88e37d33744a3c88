#pragma once

namespace Engine::UI {

/// Makes the UI components and the sprite asset nameable in asset files.
void RegisterUITypes();

}  // namespace Engine::UI
