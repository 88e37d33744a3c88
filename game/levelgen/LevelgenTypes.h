#pragma once

namespace Game {

/// Registers the level-generation types that asset files may name.
void RegisterLevelgenTypes();

}  // namespace Game
