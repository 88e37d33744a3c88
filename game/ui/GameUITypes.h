#pragma once

namespace Game {

/// Registers the game's screens and widgets, which asset files may name.
void RegisterGameUITypes();

}  // namespace Game
