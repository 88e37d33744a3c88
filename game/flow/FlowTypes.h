#pragma once

namespace Game {

/// Registers the game-flow types that asset files may name.
void RegisterFlowTypes();

}  // namespace Game
