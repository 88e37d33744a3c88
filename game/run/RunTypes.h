#pragma once

namespace Game {

/// Registers the run's controllers, which asset files may name.
void RegisterRunTypes();

}  // namespace Game
