#pragma once

namespace Engine {

/// Registers the engine-core types that asset files may name: Object, SceneObject, Transform,
/// Component, Behaviour, DataAsset and Template. Call once at start-up, before loading assets.
void RegisterCoreTypes();

}  // namespace Engine
