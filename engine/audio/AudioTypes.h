#pragma once

namespace Engine {

/// Registers the audio types for asset files: clips, mixers and groups, sources, the listener.
void RegisterAudioTypes();

}  // namespace Engine
