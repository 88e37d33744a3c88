#include "engine/audio/AudioMixerGroup.h"

#include "engine/core/AuthoringCheck.h"

namespace Engine {

void AudioMixerGroup::CheckAuthored(AuthoringCheck& check) const {
  if (!(volume >= -100 && volume <= 20)) check.Fail("/volume", "expected decibels from -100 to 20");
  // The loader refuses reference cycles between files, so a group cannot be its own ancestor.
}

}  // namespace Engine
