#pragma once
#include <cstddef>
#include <span>

#include "engine/assets/Pcm.h"
#include "engine/core/Status.h"

namespace Engine {

/// Limits on what a clip file may decode to.
struct ClipFileLimits {
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  static constexpr double kMaxSeconds = 600;
};

/// Decodes a WAV or Ogg Vorbis file held in memory (libsndfile) into 16-bit PCM, mono or stereo.
/// A truncated, corrupt or unsupported file gives an error that says what is wrong; its member is
/// left empty for the caller to fill.
Status DecodeClip(std::span<const std::byte> file, Pcm& out);

}  // namespace Engine
