#pragma once
#include <string>

#include "engine/core/Status.h"
#include "engine/render/Image.h"

namespace Engine {

/// Writes `image` as a PNG file, whole or not at all: encoded in memory, then written beside the
/// target and renamed over it, so that a full disk or a failed write leaves the previous file and
/// reports why. A device or a directory at the path is not replaced.
Status WritePngFile(const Image& image, const std::string& path);

}  // namespace Engine
