/*
 * Translates orientation settings into the space-separated names SDL reads from its hint, and sets
 * the hint when there is one to set.
 */
#include "engine/host/sdl/SdlOrientation.h"

#include <SDL.h>

#include <utility>

namespace Engine {

std::optional<std::string> SdlOrientationHint(const OrientationSettings& settings) {
  const std::pair<ScreenOrientation, bool> each[] = {
      {ScreenOrientation::LandscapeLeft, settings.autorotateToLandscapeLeft},
      {ScreenOrientation::LandscapeRight, settings.autorotateToLandscapeRight},
      {ScreenOrientation::Portrait, settings.autorotateToPortrait},
      {ScreenOrientation::PortraitUpsideDown, settings.autorotateToPortraitUpsideDown}};
  // Indexed by the value of ScreenOrientation, so the order must follow that enum; the table above
  // may be ordered freely.
  const char* names[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight"};
  if (settings.orientation != ScreenOrientation::AutoRotation)
    return names[static_cast<int>(settings.orientation)];
  std::string hint;
  // With both landscapes permitted the result is "LandscapeLeft LandscapeRight".
  for (const auto& [orientation, permitted] : each)
    if (permitted)
      hint += (hint.empty() ? "" : " ") + std::string(names[static_cast<int>(orientation)]);
  // No value, rather than an empty string, makes ApplySdlOrientation leave the hint alone.
  if (hint.empty()) return std::nullopt;
  return hint;
}

void ApplySdlOrientation(const OrientationSettings& settings) {
  if (const std::optional<std::string> hint = SdlOrientationHint(settings))
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint->c_str());
}

}  // namespace Engine
