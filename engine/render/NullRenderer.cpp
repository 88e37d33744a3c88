/*
 * Keeps totals per list: batches of 10 and 5 particles count as 15.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/DrawList.h"

namespace Engine {

void NullRenderer::DrawScene(const DrawList& list) {
  items_ = list.items.size();
  particles_ = 0;
  for (const ParticleBatch& b : list.particles) particles_ += b.particles->size();
}

}  // namespace Engine
