#include "engine/render/NullRenderer.h"

#include "engine/render/DrawList.h"

namespace Engine {

void NullRenderer::DrawScene(const DrawList& list) { items_ = list.items.size(); }

}  // namespace Engine
