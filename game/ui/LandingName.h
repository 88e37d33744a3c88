#pragma once
#include <optional>
#include <string_view>

#include "game/flow/RotationStep.h"

namespace Game {

/// The locale key that names a landing confirmed on screen, from the whole turns shown: a paid
/// landing says how many turns it made ("FLIP_1" to "FLIP_4", then "FLIP_INSANE"); whole turns
/// the table does not pay still earn a "NICE_LANDING".
std::string_view LandingName(float shownRotation, const std::optional<RotationStep>& step);

}  // namespace Game
