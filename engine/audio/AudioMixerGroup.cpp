#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

void AudioMixerGroup::OnLoaded(AssetLoadContext& load) {
  if (!(volume >= -100 && volume <= 20)) load.Fail("/volume", "expected decibels from -100 to 20");
  // The loader refuses reference cycles between files, so a group cannot be its own ancestor.
}

}  // namespace Engine
