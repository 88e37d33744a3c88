#pragma once
#include <optional>
#include <string>

#include "engine/platform/OrientationSettings.h"

namespace Engine {

/// SDL's orientation hint for `settings`: the permitted orientations in automatic mode, the
/// requested one otherwise; none in automatic mode with nothing permitted, which leaves the
/// screen where it is.
std::optional<std::string> SdlOrientationHint(const OrientationSettings& settings);
/// Sets that hint. A phone build of SDL rotates by it; a desktop window keeps its shape.
void ApplySdlOrientation(const OrientationSettings& settings);

}  // namespace Engine
