#pragma once
#include <string>

#include "engine/core/Status.h"

namespace Engine {

class AudioSystem;

/// Sends what a loopback output renders, from now until the audio system goes, to a 16-bit
/// stereo WAV file at `path` (written as it comes; complete once the system is gone). For
/// listening to a headless run. Fails when the output is not a loopback one or the file cannot
/// be made.
Status RecordToWav(AudioSystem& audio, const std::string& path, int sampleRate);

}  // namespace Engine
