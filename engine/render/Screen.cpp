#include "engine/render/Screen.h"

#include <glm/common.hpp>

namespace Engine {

void Screen::SetSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

}  // namespace Engine
