#pragma once

namespace Game {

/// Registers the rider types that asset files may name.
void RegisterRiderTypes();

}  // namespace Game
