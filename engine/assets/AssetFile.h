#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

/// The files under the asset root, told apart by extension: which loader reads each, and the
/// most bytes it may hold (documented in engine/assets/FORMAT.md).
struct AssetFile {
  enum class Kind { Json, Picture, Sound, Font };
  struct Format {
    std::string_view extension;
    Kind kind;
    std::size_t maxBytes;
  };
  static constexpr std::size_t kMiB = std::size_t{1} << 20;
  static constexpr Format kFormats[] = {
      {".json", Kind::Json, 4 * kMiB},  {".png", Kind::Picture, 16 * kMiB},
      {".wav", Kind::Sound, 16 * kMiB}, {".ogg", Kind::Sound, 16 * kMiB},
      {".ttf", Kind::Font, 16 * kMiB},  {".otf", Kind::Font, 16 * kMiB},
  };

  /// The format of `path` by its extension, or null when no loader reads such files.
  static const Format* FormatOf(std::string_view path);
  /// The whole of a regular file of at most `maxBytes`, read without blocking on a pipe or a
  /// device. The error is the reason alone: "no such file", "not a regular file", "larger than
  /// 4 MiB" or "cannot be read".
  static Result<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace Engine
