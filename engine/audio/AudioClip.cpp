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

Status ReadFile(const std::filesystem::path& path, std::vector<std::byte>& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec)
    return Status::FailAt("/file", "cannot read " + path.filename().string() + ": " + ec.message());
  if (size > ClipFileLimits::kMaxFileBytes)
    return Status::FailAt(
        "/file", "larger than " + std::to_string(ClipFileLimits::kMaxFileBytes >> 20) + " MiB");
  std::ifstream in(path, std::ios::binary);
  out.resize(std::size_t(size));
  if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)))
    return Status::FailAt("/file", "cannot read " + path.filename().string());
  return Status::Ok();
}

}  // namespace

void AudioClip::CheckAuthored(AuthoringCheck& check) const {
  Status made;
  if (file.empty()) {
    if (!(made = RenderRecipe(synth, pcm_))) made.member = "/synth" + made.member;
  } else if (!synth.voices.empty()) {
    made = Status::FailAt("/synth", "a clip has either a file or a synthesis recipe, not both");
  } else if (!AssetPath::IsValid(file)) {
    made = Status::FailAt("/file",
                          "expected a path below the asset root, such as \"sounds/theme.ogg\"");
  } else {
    std::vector<std::byte> bytes;
    made = ReadFile(Assets::Root() / file, bytes);
    if (made && !(made = DecodeClip(bytes, pcm_))) made.member = "/file";
  }
  if (!made) {
    pcm_ = {};
    check.Fail(made.member, made.error);
  }
}

}  // namespace Engine
