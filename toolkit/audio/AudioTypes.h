#pragma once

namespace Toolkit {

/// Registers the toolkit's audio components for asset files.
void RegisterAudioTypes();

}  // namespace Toolkit
