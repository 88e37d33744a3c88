/*
 * Converts quads from local units to screen-space vertices, indices and texture batches. Add
 * appends in call order, which is also the drawing order, so the order of calls decides what
 * covers what.
 */
#include "engine/ui/UIMeshBuilder.h"

#include <algorithm>

namespace Engine::UI {

glm::u8vec4 ToBytes(const Color& c) {
  const auto b = [](float x) {
    // Adding 0.5 rounds to nearest instead of down: 0.5 gives 128.
    return static_cast<uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void UIMeshBuilder::Add(const MeshContext& context, const Quad& quad, const UITexture& texture) {
  const auto base = static_cast<uint32_t>(g_.vertices.size());
  const float ppu = context.pixelsPerUnit;
  const glm::vec2 centre = quad.shapeRect.center();
  const glm::vec4 shape(quad.shapeRect.size * 0.5f * ppu, quad.cornerRadius * ppu,
                        quad.thickness * ppu);
  const glm::vec4 params(static_cast<float>(quad.shade), quad.radialFill, quad.radialOrigin,
                         quad.clockwise ? 1.0f : -1.0f);
  Color c = quad.color;
  c.a *= context.alpha;
  const glm::u8vec4 colour = ToBytes(c);
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = context.localToScreen * glm::vec4(quad.corners[i], 0.0f, 1.0f);
    g_.vertices.push_back(UIVertex{glm::vec2(p) + quad.pixelOffset, quad.uvs[i], colour,
                                   (quad.corners[i] - centre) * ppu, shape, params});
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g_.indices.push_back(base + i);
  // Only the latest batch may be extended, since joining an earlier one would change the drawing
  // order. The quad's six indices are already appended, hence the start at size minus 6.
  if (g_.batches.empty() || g_.batches.back().texture.key != texture.key) {
    g_.batches.push_back(UIBatch{static_cast<uint32_t>(g_.indices.size() - 6), 0, texture});
  }
  g_.batches.back().indexCount += 6;
  g_.batches.back().texture.version = texture.version;
}

}  // namespace Engine::UI
