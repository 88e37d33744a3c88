#pragma once

namespace Game {

/// Registers the scenery's components and data assets with the type registry.
void RegisterSceneryTypes();

}  // namespace Game
