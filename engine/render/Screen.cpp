/*
 * Raises each axis separately, so (0, 300) is stored as (1, 300).
 */
#include "engine/render/Screen.h"
#include "engine/core/RunState.h"

#include <glm/common.hpp>

namespace Engine {

void Screen::SetSize(glm::ivec2 size) {
  RunState::Register([] { size_ = kDefaultSize; });
  size_ = glm::max(size, glm::ivec2(1));
}

}  // namespace Engine
