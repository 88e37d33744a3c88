/*
 * Hit-tests the UI to decide whether a touch is taken, and converts a world point into a local
 * position under a UI element's parent. The two jobs share no state: each looks up the engine's
 * current objects on every call. Without an event system the answer is not blocked, unless the
 * debug GUI covers the point; without a main camera the element stays put.
 */
#include "toolkit/UIUtils.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/UIEventSystem.h"
#include "toolkit/UIInputBlocker.h"

namespace Toolkit {
namespace {

glm::vec3 WorldPosition(const Engine::SceneObject& o) {
  if (const auto* r = o.GetComponent<Engine::UI::RectTransform>()) return r->position();
  return o.transform().position();
}

}  // namespace

bool UIUtils::IsInputBlocked(glm::vec2 inputPos) {
  if (const auto* gui = Engine::UI::DebugGui::Current(); gui && gui->Covers(inputPos)) return true;
  Engine::UI::UIEventSystem* events = Engine::UI::UIEventSystem::Current();
  if (!events) return false;
  const Engine::UI::PointerEventData pointer{inputPos, inputPos};
  std::vector<Engine::UI::RaycastResult> hits;
  events->RaycastAll(pointer, hits);
  for (const auto& hit : hits) {
    const Engine::UI::Graphic* g = hit.graphic.Get();
    if (!g) continue;
    if (g->GetComponent<Engine::UI::PushButton>() || g->GetComponent<UIInputBlocker>()) return true;
  }
  return false;
}

void UIUtils::AlignToWorldPosition(const glm::vec3& targetWorldPosition,
                                   Engine::UI::RectTransform& uiObjectToAlign) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  const glm::vec3 v = camera->WorldToViewportPoint(targetWorldPosition);
  // A point behind the camera still projects to some x and y, so without this test the element
  // would appear over a mirrored spot.
  if (v.z <= 0) return;
  const Engine::UI::RectTransform* canvasRect = uiObjectToAlign.canvasRect();
  if (!canvasRect) return;
  const glm::vec2 size = canvasRect->rect().size;
  // Viewport coordinates are fractions of the view, and taking off half the size moves the origin
  // to the middle: on an 800 by 600 canvas, v = (0.75, 0.5) gives (600, 300) - (400, 300) = (200,
  // 0).
  const glm::vec2 p = glm::vec2(v.x * size.x, v.y * size.y) - size * 0.5f;
  const Engine::UI::Canvas* canvas = canvasRect->GetComponent<Engine::UI::Canvas>();
  const float scale =
      canvas->isRootCanvas() ? canvas->scaleFactor() : canvasRect->transform().localScale().x;
  const Engine::SceneObject* parent = uiObjectToAlign.sceneObject().parent();
  const glm::vec3 parentWorld = parent ? WorldPosition(*parent) : glm::vec3(0.0f);
  // p is relative to the canvas but SetLocalPosition works from the parent, so the parent's world
  // offset is brought to canvas units and taken off: a parent 100 to the right at scale 2 gives
  // o.x = 50, and p.x = 200 becomes 150.
  const glm::vec3 o = (parentWorld - canvasRect->position()) / scale;
  uiObjectToAlign.SetLocalPosition({p.x - o.x, p.y - o.y, 0.0f});
}

void UIUtils::AlignToWorldObject(const Engine::Transform& worldObject,
                                 Engine::UI::RectTransform& uiObjectToAlign) {
  AlignToWorldPosition(worldObject.position(), uiObjectToAlign);
}

}  // namespace Toolkit
