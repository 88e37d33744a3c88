/*
 * Flattens the active objects of a scene into sorted lists that a back-end can walk without
 * touching the scene again, except through the pointers to particles and textures. Build first
 * resets the lists, then takes settings and camera, and only then gathers meshes, one shadow and
 * emitters, since their depths need the view matrix and their layers the settings. Sorting comes
 * last, because each sequence number is the list's size at the time of insertion.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

// The first one found, as Scene::FindFirst finds it.
template <class T>
const T* First(const Scene& scene) {
  // Handles that no longer resolve are skipped; whether the component is enabled is not asked.
  for (const Ref<T>& t : scene.Active<T>())
    if (t) return t.Get();
  return nullptr;
}

}  // namespace

void DrawList::Build(const Scene& scene) {
  items.clear();
  particles.clear();
  firstBlended = 0;
  const RenderSettings* settings = First<RenderSettings>(scene);
  light = settings ? settings->light : SceneLight{};
  sky = settings ? settings->sky : SceneSky{};
  shadow.reset();
  const Camera* camera = Camera::main();
  hasCamera = camera != nullptr;
  // Without a camera no depth can be computed, so the lists stay empty; view, projection and
  // cameraPosition keep their previous values.
  if (!camera) {
    clearColor = Color{0, 0, 0, 1};
    return;
  }
  view = camera->viewMatrix();
  projection = camera->projectionMatrix();
  clearColor = camera->clearColor;
  cameraPosition = camera->transform().position();

  const auto layerOf = [settings](const std::string& name) {
    return settings ? settings->LayerIndex(name) : 0;
  };
  for (const Ref<MeshRenderer>& ref : scene.Active<MeshRenderer>()) {
    const MeshRenderer* r = ref.Get();
    if (!r || !r->enabled()) continue;
    const glm::mat4& model = r->transform().LocalToWorldMatrix();
    // Column 3 of the model matrix is the object's origin with w = 1, so one depth stands for the
    // whole mesh.
    const float depth = (view * model[3]).z;
    const auto sequence = static_cast<uint32_t>(items.size());
    items.push_back(
        {r->mesh, model, r->color, layerOf(r->sortingLayerName), r->sortingOrder, depth, sequence});
  }
  for (const Ref<BlobShadow>& ref : scene.Active<BlobShadow>()) {
    const BlobShadow* b = ref.Get();
    if (!b || !b->enabled()) continue;
    shadow = ShadowBlob{b->transform().position(), b->radius, b->strength, b->height};
    break;
  }
  for (const Ref<ParticleEmitter>& ref : scene.Active<ParticleEmitter>()) {
    const ParticleEmitter* e = ref.Get();
    // Live particles alone decide here; an emitter with none adds no batch.
    if (!e || e->particleCount() == 0) continue;
    const float depth = (view * glm::vec4(e->transform().position(), 1.0f)).z;
    const auto sequence = static_cast<uint32_t>(particles.size());
    particles.push_back({&e->particles(), e->texture.Get(), e->simulationToWorld(), e->blend,
                         layerOf(e->sortingLayerName), e->sortingOrder, depth, sequence});
  }

  // In-place sorts (a stable sort takes a buffer each frame); the hierarchy sequence breaks ties.
  const auto blended = std::partition(items.begin(), items.end(),
                                      [](const DrawItem& d) { return d.color.a >= 1.0f; });
  // With three opaque items and two see-through ones this is 3; with no see-through ones it equals
  // items.size().
  firstBlended = static_cast<std::size_t>(blended - items.begin());
  // Mesh comes before depth in the key, so near to far holds only among items of the same layer,
  // order and mesh.
  std::sort(items.begin(), blended, [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.layer, a.order, a.mesh, a.depth, a.sequence) <
           std::tie(b.layer, b.order, b.mesh, b.depth, b.sequence);
  });
  // See-through meshes and particles: by layer and order, then far to near.
  const auto farToNear = [](const auto& a, const auto& b) {
    // Negating depth puts far first: depths 5 and 12 compare as -5 and -12, so 12 leads. The
    // negated value is a temporary, which std::tie cannot bind, hence make_tuple.
    return std::make_tuple(a.layer, a.order, -a.depth, a.sequence) <
           std::make_tuple(b.layer, b.order, -b.depth, b.sequence);
  };
  std::sort(blended, items.end(), farToNear);
  std::sort(particles.begin(), particles.end(), farToNear);
}

}  // namespace Engine
