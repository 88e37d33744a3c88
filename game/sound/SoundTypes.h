#pragma once

namespace Game {

/// Registers the game's sound components with the type registry.
void RegisterSoundTypes();

}  // namespace Game
