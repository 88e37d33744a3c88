/*
 * Flattens the canvases into nodes_, a list in drawing order with parents before their children,
 * and rebuilds it when the scene's structure version changes. UpdateLayout then makes one forward
 * pass, deriving each node's rectangle, matrix and group effect from its parent's fresh values.
 * Raycast and BuildGeometry both lay out first, then walk the list in opposite directions:
 * backwards to meet the front first, forwards to paint it last. BuildGeometry stamps drawnFrame_
 * so that Render does not lay the same frame out again.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventSystem.h"

namespace Engine::UI {
namespace {

// parent × translate(local) × rotate × scale, without the full products when there is no
// rotation (the usual case): a layout of a few hundred elements runs every frame.
glm::mat4 ChildMatrix(const glm::mat4& parent, const glm::vec3& local, const glm::quat& rotation,
                      const glm::vec3& scale) {
  glm::mat4 m = parent;
  m[3] = parent * glm::vec4(local, 1.0f);
  if (rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) m = m * glm::mat4_cast(rotation);
  // Scaling the columns equals multiplying by a scale matrix on the right. Column 3 stays out of
  // it, so an element's own scale does not move its origin.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  return m;
}

// The point of the element's plane under a screen point: the inverse of the matrix's 2D part.
glm::vec2 ScreenToLocal(const glm::mat4& m, glm::vec2 p) {
  const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
  const float det = a * d - b * c;
  // A flattened element, such as one with scale.x of 0, has no inverse; the infinite point falls
  // outside any finite rectangle.
  if (det == 0.0f) return glm::vec2(std::numeric_limits<float>::infinity());
  const glm::vec2 q = p - glm::vec2(m[3]);
  // With scale 2 and origin x 400, screen x 500 gives q.x = 100 and det = 4, so local x = 2 * 100
  // / 4 = 50.
  return glm::vec2(d * q.x - c * q.y, -b * q.x + a * q.y) / det;
}

}  // namespace

UISystem::UISystem() {
  nodes_.reserve(256);
  geometry_.vertices.reserve(4096);
  geometry_.indices.reserve(6144);
}

// Defined here because unique_ptr needs the complete FontLibrary, which the header only declares.
UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
  Loop* loop = Loop::Current();
  return loop ? loop->FindSystem<UISystem>() : nullptr;
}

FontLibrary& UISystem::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

void UISystem::Collect(SceneObject& object, int32_t parent, int32_t canvas) {
  if (!object.activeInHierarchy()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;  // an element's subtree needs rectangles all the way down
  Node n;
  n.rect = rect;
  n.graphic = object.GetComponent<Graphic>();
  n.group = object.GetComponent<CanvasGroup>();
  n.parent = parent;
  n.canvas = canvas;
  // An index, since the recursion can reallocate nodes_. A canvas with children A (holding A1) and
  // B gives the order canvas, A, A1, B with parents -1, 0, 1, 0.
  const auto self = static_cast<int32_t>(nodes_.size());
  nodes_.push_back(n);
  for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.child(i), self, canvas);
}

void UISystem::Rebuild() {
  // Set before the early return, so a loop without a scene does not rebuild at every layout.
  structure_ = SceneObject::StructureVersion();
  canvases_.clear();
  nodes_.clear();
  if (!Scene::Exists()) return;
  std::vector<Canvas*>& found = found_;
  found.clear();
  Scene& scene = Scene::Current();
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    scene.root(i).GetComponentsInChildren<Canvas>(found);
  order_.clear();
  // A nested canvas gets no entry and its sortingOrder is not read; Collect takes it as an
  // ordinary element of the root above it.
  for (std::size_t i = 0; i < found.size(); ++i)
    if (found[i]->isRootCanvas()) order_.emplace_back(found[i]->sortingOrder, i);
  // By sorting order, then by place in the tree: as a stable sort would, but with no buffer.
  std::sort(order_.begin(), order_.end());
  for (const auto& [sorting, i] : order_) {
    canvases_.emplace_back(found[i]);
    Collect(found[i]->sceneObject(), -1, static_cast<int32_t>(canvases_.size() - 1));
  }
}

void UISystem::UpdateLayout() {
  if (structure_ != SceneObject::StructureVersion()) Rebuild();
  for (Node& n : nodes_) {
    RectTransform* rt = n.rect.Get();
    if (!rt) continue;
    Transform& t = rt->transform();
    if (n.parent < 0) {
      const Canvas* c = canvases_[static_cast<std::size_t>(n.canvas)].Get();
      const float scale = c ? c->scaleFactor() : 1.0f;
      n.rectangle = c ? c->ScreenRect() : Rect{};
      const glm::vec3 centre(glm::vec2(Screen::size()) * 0.5f, 0.0f);
      // The canvas origin is the screen's centre: at 1920 x 1080 and scale 2, local (100, 50)
      // lands on pixel (1160, 640).
      n.world = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(scale));
      if (!rt->sceneObject().parent()) {
        t.SetLocalPosition(centre);
        t.SetLocalScale(glm::vec3(scale));
      }
      // Nodes outlive the frame, so without this reset a group alpha of 0.5 would become 0.25 at
      // the next layout.
      n.effect = {};
    } else {
      const Node& p = nodes_[static_cast<std::size_t>(n.parent)];
      n.rectangle = rt->RectIn(p.rectangle);
      const glm::vec3 local = rt->LocalPositionIn(p.rectangle, t.localPosition().z);
      t.SetLocalPosition(local);
      n.world = ChildMatrix(p.world, local, t.localRotation(), t.localScale());
      n.effect = p.effect;
    }
    if (const CanvasGroup* g = n.group.Get()) {
      n.effect.alpha *= g->alpha;
      n.effect.interactable = n.effect.interactable && g->interactable;
      n.effect.blocksRaycasts = n.effect.blocksRaycasts && g->blocksRaycasts;
    }
  }
}

void UISystem::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  UpdateLayout();
  for (std::size_t k = nodes_.size(); k-- > 0;) {
    const Node& n = nodes_[k];
    const Graphic* g = n.graphic.Get();
    if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    const Canvas* c = canvases_[static_cast<std::size_t>(n.canvas)].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!n.rectangle.Contains(ScreenToLocal(n.world, screenPoint))) continue;
    // blocksRaycasts is handed to the graphic, which decides what it means, rather than filtered
    // here.
    if (!g->Raycast(screenPoint, n.effect.blocksRaycasts)) continue;
    out.push_back(RaycastResult{n.graphic, static_cast<int32_t>(k)});
  }
}

const UIGeometry& UISystem::BuildGeometry() {
  UpdateLayout();
  drawnFrame_ = Time::frameCount();
  geometry_.Clear();
  geometry_.screen = Screen::size();
  // Tests the pointer instead of calling fonts(), which would create the library.
  if (fonts_) fonts_->BeginFrame();
  UIMeshBuilder builder(geometry_);
  for (const Node& n : nodes_) {
    Graphic* g = n.graphic.Get();
    if (!g || !g->IsActiveAndEnabled() || n.effect.alpha <= 0.0f) continue;
    const Canvas* c = canvases_[static_cast<std::size_t>(n.canvas)].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // The length of the x column is unchanged by rotation: a canvas scale of 2 and an element
    // scale of 1.5 give 3 pixels per unit.
    MeshContext context{n.world, n.rectangle, n.effect.alpha, glm::length(glm::vec3(n.world[0]))};
    if (context.pixelsPerUnit <= 0.0f) continue;
    g->PopulateMesh(builder, context);
  }
  return geometry_;
}

void UISystem::Render() {
  // What reads an element's place next frame reads the same whether or not this one was drawn.
  if (drawnFrame_ != Time::frameCount()) UpdateLayout();
}

UISystem& AddUI(Loop& loop) {
  auto& ui = static_cast<UISystem&>(loop.AddSystem(std::make_unique<UISystem>()));
  loop.AddSystem(std::make_unique<UIEventSystem>());
  return ui;
}

}  // namespace Engine::UI
