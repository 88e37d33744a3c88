/*
 * Matches a path to its format by suffix, and turns the error codes of a storage read into short
 * reasons that a caller can place in its own message.
 */
#include "engine/assets/AssetFile.h"

#include <cerrno>

#include "engine/platform/Storage.h"

namespace Engine {

const AssetFile::Format* AssetFile::FormatOf(std::string_view path) {
  // The size test is strict, so a bare ".png" has no format. The comparison is case-sensitive, so
  // "A.PNG" has none either.
  for (const Format& f : kFormats)
    if (path.size() > f.extension.size() && path.ends_with(f.extension)) return &f;
  return nullptr;
}

Result<std::string> AssetFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  Result<std::string> read;
  const Status status = Storage::ReadText(file.string(), maxBytes, read.value);
  if (status) return read;
  switch (status.code) {
    case ENOENT:
    case ENOTDIR: return Result<std::string>::Fail("no such file");
    case EINVAL: return Result<std::string>::Fail("not a regular file");
    case EFBIG:
      return Result<std::string>::Fail("larger than " + std::to_string(maxBytes / kMiB) + " MiB");
    default: return Result<std::string>::Fail("cannot be read");
  }
}

}  // namespace Engine
