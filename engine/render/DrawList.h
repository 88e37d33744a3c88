#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Color.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SceneLight.h"
#include "engine/render/SceneSky.h"

namespace Engine {

class Scene;

/// One mesh to draw.
struct DrawItem {
  PrimitiveMesh mesh;
  glm::mat4 model;  ///< object to world, scale included
  Color color;
  int layer;          ///< sorting layer index
  int32_t order;      ///< sorting order within the layer
  float depth;        ///< distance in front of the camera
  uint32_t sequence;  ///< position in hierarchy order
};

/// One emitter's live particles, drawn in one go.
struct ParticleBatch {
  const ParticleBuffer* particles;  ///< valid until the scene changes
  const ParticleTexture* texture;   ///< none: a soft round sprite
  glm::mat4 model;                  ///< particle space to world
  ParticleBlend blend;
  int layer;
  int32_t order;
  float depth;        ///< of the emitter, in front of the camera
  uint32_t sequence;  ///< position in hierarchy order
};

/// A soft shadow to lay under a point.
struct ShadowBlob {
  glm::vec3 position;  ///< world
  float radius;
  float strength;
  float height;
};

/// What a frame of the scene draws, in drawing order, independent of the back-end.
struct DrawList {
  bool hasCamera = false;  ///< without a main camera the frame is only cleared
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Color clearColor{0, 0, 0, 1};
  glm::vec3 cameraPosition{0.0f};  ///< world; fog counts distance from it
  SceneLight light;
  SceneSky sky;
  std::optional<ShadowBlob> shadow;  ///< the first enabled blob shadow's
  /// Opaque items by layer and order, grouped by mesh so that a back-end draws each run of one
  /// mesh with one binding, near to far within a run so the depth test spares hidden pixels;
  /// then blended ones (alpha below 1) by layer, order and from far to near. Remaining ties keep
  /// hierarchy order.
  std::vector<DrawItem> items;
  std::size_t firstBlended = 0;  ///< index of the first blended item
  /// Emitters with live particles, drawn after every mesh: by layer and order, then far to near.
  std::vector<ParticleBatch> particles;

  /// Rebuilds the list from the scene's main camera, render settings, enabled mesh renderers and
  /// particle emitters of active objects; keeps its storage from frame to frame and allocates
  /// nothing once warm.
  void Build(const Scene& scene);
};

}  // namespace Engine
