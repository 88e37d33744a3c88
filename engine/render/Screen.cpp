#include "engine/render/Screen.h"

#include <glm/common.hpp>

namespace Engine {

// Clamps per axis: (0, 720) is stored as (1, 720).
void Screen::SetSize(glm::ivec2 size) { Drawn().size = glm::max(size, glm::ivec2(1)); }

}  // namespace Engine
