/*
 * Checks an authored clip and produces its PCM in the same step, either by rendering the recipe or
 * by reading and decoding a file below the asset root. The helpers return an optional fault, where
 * an empty one means success. The samples go into a mutable member, which lets the const check
 * fill it.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/core/AuthoringCheck.h"

namespace Engine {
namespace {

// The size is taken first so that the limit applies before the buffer is allocated. A file that
// yields fewer bytes than measured fails the read.
std::optional<ClipFault> ReadFile(const std::filesystem::path& path, std::vector<std::byte>& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec)
    return ClipFault{"/file", "cannot read " + path.filename().string() + ": " + ec.message()};
  if (size > ClipFileLimits::kMaxFileBytes)
    return ClipFault{"/file",
                     "larger than " + std::to_string(ClipFileLimits::kMaxFileBytes >> 20) + " MiB"};
  std::ifstream in(path, std::ios::binary);
  out.resize(std::size_t(size));
  if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)))
    return ClipFault{"/file", "cannot read " + path.filename().string()};
  return std::nullopt;
}

}  // namespace

void AudioClip::CheckAuthored(AuthoringCheck& check) const {
  std::optional<ClipFault> fault;
  if (file.empty()) {
    fault = RenderRecipe(synth, pcm_);
    // The renderer names members relative to the recipe, so the prefix makes the pointer relative
    // to the asset.
    if (fault) fault->member = "/synth" + fault->member;
  } else if (!synth.voices.empty()) {
    fault = ClipFault{"/synth", "a clip has either a file or a synthesis recipe, not both"};
  } else if (!AssetPath::IsValid(file)) {
    fault =
        ClipFault{"/file", "expected a path below the asset root, such as \"sounds/theme.ogg\""};
  } else {
    std::vector<std::byte> bytes;
    fault = ReadFile(Assets::Root() / file, bytes);
    // Decoding runs only after a successful read; its fault is then pinned to the file member.
    if (!fault && (fault = DecodeClip(bytes, pcm_))) fault->member = "/file";
  }
  if (fault) {
    pcm_ = {};
    check.Fail(fault->member, fault->message);
  }
}

}  // namespace Engine
