#pragma once

namespace Engine {

/// Registers the animation types that asset files may name.
void RegisterAnimTypes();

}  // namespace Engine
