#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Game {

/// Puts `element`'s object at a world point (screen pixels on a screen-space canvas): through
/// its rectangle's layout when it has one, since the layout would undo a plain move.
void PlaceAtWorldPosition(const Engine::Component& element, const glm::vec3& world);

}  // namespace Game
