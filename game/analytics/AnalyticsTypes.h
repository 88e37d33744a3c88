#pragma once

namespace Game {

/// Registers the analytics controller, which the scene names.
void RegisterAnalyticsTypes();

}  // namespace Game
