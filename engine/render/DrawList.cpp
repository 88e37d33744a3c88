#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

struct Collector {
  const RenderSettings* settings;
  const glm::mat4& view;
  std::vector<DrawItem>& items;
  std::vector<ParticleBatch>& particles;

  void Visit(const SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      if (const auto* e = ObjectCast<const ParticleEmitter>(&o.component(i))) {
        Add(*e);
        continue;
      }
      const auto* r = ObjectCast<const MeshRenderer>(&o.component(i));
      if (!r || !r->enabled()) continue;
      const glm::mat4& model = o.transform().LocalToWorldMatrix();
      const float depth = (view * model[3]).z;
      const int layer = settings ? settings->LayerIndex(r->sortingLayerName) : 0;
      const auto sequence = static_cast<uint32_t>(items.size());
      items.push_back({r->mesh, model, r->color, layer, r->sortingOrder, depth, sequence});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Visit(o.child(i));
  }

  void Add(const ParticleEmitter& e) {
    if (e.particleCount() == 0) return;
    const float depth = (view * glm::vec4(e.transform().position(), 1.0f)).z;
    const int layer = settings ? settings->LayerIndex(e.sortingLayerName) : 0;
    const auto sequence = static_cast<uint32_t>(particles.size());
    particles.push_back({&e.particles(), e.texture.Get(), e.simulationToWorld(), e.blend, layer,
                         e.sortingOrder, depth, sequence});
  }
};

}  // namespace

void DrawList::Build(const Scene& scene) {
  items.clear();
  particles.clear();
  firstBlended = 0;
  const auto* settings = scene.FindFirst<RenderSettings>();
  light = settings ? settings->light : SceneLight{};
  const Camera* camera = Camera::main();
  hasCamera = camera != nullptr;
  if (!camera) {
    clearColor = Color{0, 0, 0, 1};
    return;
  }
  view = camera->viewMatrix();
  projection = camera->projectionMatrix();
  clearColor = camera->clearColor;

  Collector c{settings, view, items, particles};
  for (std::size_t i = 0; i < scene.rootCount(); ++i) c.Visit(scene.root(i));

  // In-place sorts (a stable sort takes a buffer each frame); the hierarchy sequence breaks ties.
  const auto blended =
      std::partition(items.begin(), items.end(), [](const DrawItem& d) { return d.color.a >= 1.0f; });
  firstBlended = static_cast<std::size_t>(blended - items.begin());
  std::sort(items.begin(), blended, [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.layer, a.order, a.mesh, a.sequence) <
           std::tie(b.layer, b.order, b.mesh, b.sequence);
  });
  // See-through meshes and particles: by layer and order, then far to near.
  const auto farToNear = [](const auto& a, const auto& b) {
    return std::make_tuple(a.layer, a.order, -a.depth, a.sequence) <
           std::make_tuple(b.layer, b.order, -b.depth, b.sequence);
  };
  std::sort(blended, items.end(), farToNear);
  std::sort(particles.begin(), particles.end(), farToNear);
}

}  // namespace Engine
