/*
 * Encodes the image, checks what stands at the path, then leaves the write to Storage; the first
 * step to fail ends the call with its error.
 */
#include "engine/host/PngFile.h"

#include <sys/stat.h>

#include "engine/platform/Storage.h"

namespace Engine {

Status WritePngFile(const Image& image, const std::string& path) {
  Result<std::string> png = image.EncodePng();
  if (!png) return Status::Fail(std::move(png.error));
  struct stat st {};
  // A path where nothing exists yet passes, because lstat then fails.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return Status::Fail("cannot write " + path + ": not a regular file");
  if (const Status written = Storage::WriteTextAtomic(path, png.value); !written)
    return Status::Fail(written.error);
  return Status::Ok();
}

}  // namespace Engine
