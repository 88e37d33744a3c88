#pragma once

namespace Game {

/// Registers the record types that asset files may name.
void RegisterDataTypes();

}  // namespace Game
