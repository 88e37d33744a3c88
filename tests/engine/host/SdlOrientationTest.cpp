// The window's orientation settings as SDL's orientation hint.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host/sdl/SdlOrientation.h"

namespace {

using Engine::OrientationSettings;
using Engine::ScreenOrientation;

// Fills in the four permissions in the order of the struct's fields, with the mode fixed to
// AutoRotation.
OrientationSettings Auto(bool portrait, bool upsideDown, bool left, bool right) {
  return {portrait, upsideDown, left, right, ScreenOrientation::AutoRotation};
}

TEST(SdlOrientation, AutomaticModeListsThePermittedOrientationsAndAFixedOneItself) {
  struct Case {
    OrientationSettings settings;
    std::optional<std::string> hint;
  };
  // In automatic mode the hint's order is fixed, landscape before portrait, whatever the order of
  // the flags: portrait and right permitted give "LandscapeRight Portrait". With a fixed mode the
  // flags do not count: LandscapeLeft is returned even when all four are false. No hint at all is
  // nullopt.
  const std::vector<Case> cases = {
      {Auto(true, true, true, true), "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown"},
      {Auto(true, false, false, true), "LandscapeRight Portrait"},
      {Auto(false, false, false, false), std::nullopt},  // stays where it is
      {{true, true, true, true, ScreenOrientation::Portrait}, "Portrait"},
      {{false, false, false, false, ScreenOrientation::LandscapeLeft}, "LandscapeLeft"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::SdlOrientationHint(c.settings), c.hint);
}

}  // namespace
