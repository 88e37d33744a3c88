#include "game/ui/LandingName.h"

#include <algorithm>
#include <array>

namespace Game {

std::string_view LandingName(float shownRotation, const std::optional<RotationStep>& step) {
  if (!step) return "NICE_LANDING";
  static constexpr std::array<std::string_view, 4> kTurns{"FLIP_1", "FLIP_2", "FLIP_3", "FLIP_4"};
  // The screen confirms whole turns only; a step paid below one is named as one.
  const auto turns = static_cast<std::size_t>(std::max(1.0f, shownRotation / 360.0f));
  return turns <= kTurns.size() ? kTurns[turns - 1] : "FLIP_INSANE";
}

}  // namespace Game
