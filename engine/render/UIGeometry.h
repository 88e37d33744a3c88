#pragma once
#include <cstdint>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// How the UI shader colours a vertex's triangle.
enum class UIShade : uint8_t {
  Texture,      ///< the texture (white for a plain colour) times the colour
  Alpha,        ///< a glyph: the texture's red channel is the coverage
  RoundedRect,  ///< texture times colour inside a rectangle with rounded corners
  Ellipse,      ///< inside the ellipse that fills the rectangle
  Ring,         ///< inside the ellipse and outside it shrunk by the thickness
};

/// One corner of a UI quad, in screen pixels (origin bottom-left).
struct UIVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::u8vec4 color;
  /// The point in the shape's own frame, pixels from the shape's centre (the SDF shades use it).
  glm::vec2 local;
  /// Half width, half height, corner radius, ring thickness: pixels.
  glm::vec4 shape;
  /// Shade, radial fill amount (1: none), radial origin (radians from +x), +1 clockwise / -1.
  glm::vec4 params;
};

/// A picture the UI draws from: the glyph atlas (one channel) or a sprite (RGBA).
struct UITexture {
  uint64_t key = 0;      ///< identity; 0 is the plain white texture
  uint64_t version = 0;  ///< changes when the pixels change
  int width = 0;
  int height = 0;
  int channels = 4;  ///< 1 or 4
  const uint8_t* pixels = nullptr;
};

/// A run of triangles drawn with one texture.
struct UIBatch {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  UITexture texture;
};

/// Everything the UI draws in a frame, front-most last; rebuilt every frame into the same
/// buffers.
struct UIGeometry {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIBatch> batches;
  glm::ivec2 screen{0, 0};

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

/// Whoever builds the UI's geometry for the frame (the UI system).
class UIGeometrySource {
 public:
  virtual ~UIGeometrySource() = default;
  virtual const UIGeometry& BuildGeometry() = 0;
};

}  // namespace Engine
