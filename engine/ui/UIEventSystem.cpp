/*
 * BeginFrame polls the pointer and passes its position to Press and then Release, which turn it
 * into handler calls. Press climbs from the front-most graphic to its handlers and leaves the
 * results in pressed_ and clickTarget_; Release uses and clears them. Both raycast through
 * FrontMost, which overwrites data_.position and hits_ each time.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {
namespace {

// The handler of kind H on `object` or its nearest parent that has one; `owner` is its object.
template <class H>
H* FindHandler(SceneObject* object, SceneObject*& owner) {
  for (SceneObject* o = object; o; o = o->parent())
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component& c = o->component(i);
      // A disabled handler does not end the search: it goes on to the object's other components,
      // then to the parents.
      if (auto* h = dynamic_cast<H*>(&c); h && c.IsActiveAndEnabled()) {
        owner = o;
        return h;
      }
    }
  owner = nullptr;
  return nullptr;
}

template <class H>
SceneObject* HandlerObject(SceneObject* object) {
  SceneObject* owner = nullptr;
  FindHandler<H>(object, owner);
  return owner;
}

}  // namespace

UIEventSystem* UIEventSystem::Current() {
  Loop* loop = Loop::Current();
  return loop ? loop->FindSystem<UIEventSystem>() : nullptr;
}

void UIEventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) {
  out.clear();
  if (UISystem* ui = UISystem::Current()) ui->Raycast(data.position, out);
}

SceneObject* UIEventSystem::FrontMost(glm::vec2 position) {
  data_.position = position;
  RaycastAll(data_, hits_);
  for (const RaycastResult& r : hits_)
    if (Graphic* g = r.graphic.Get()) return &g->sceneObject();
  return nullptr;
}

void UIEventSystem::SetSelected(SceneObject* object) {
  if (object == selected_.Get()) return;
  SceneObject* old = selected_.Get();
  // Stored before the callbacks, so a handler that reads selected() sees the new object.
  selected_ = object;
  SceneObject* owner = nullptr;
  // FindHandler also climbs to parents; the owner test drops a handler that is not on the object
  // itself.
  if (old)
    if (auto* h = FindHandler<IDeselectHandler>(old, owner); h && owner == old) h->OnDeselect();
  if (object)
    if (auto* h = FindHandler<ISelectHandler>(object, owner); h && owner == object) h->OnSelect();
}

void UIEventSystem::Press(glm::vec2 position) {
  // The debug GUI is drawn over the UI: a press on one of its windows is its own.
  if (const DebugGui* gui = DebugGui::Current(); gui && gui->Covers(position)) return;
  down_ = true;
  data_.pressPosition = position;
  SceneObject* front = FrontMost(position);
  SceneObject* owner = nullptr;
  IPointerDownHandler* down = FindHandler<IPointerDownHandler>(front, owner);
  SceneObject* click = HandlerObject<IPointerClickHandler>(front);
  pressed_ = owner ? owner : click;
  clickTarget_ = click;
  SetSelected(HandlerObject<ISelectHandler>(front));
  if (down) down->OnPointerDown(data_);
}

void UIEventSystem::Release(glm::vec2 position) {
  down_ = false;
  data_.position = position;
  SceneObject* owner = nullptr;
  if (SceneObject* p = pressed_.Get())
    if (auto* up = FindHandler<IPointerUpHandler>(p, owner); up && owner == p)
      up->OnPointerUp(data_);
  SceneObject* target = clickTarget_.Get();
  pressed_ = nullptr;
  clickTarget_ = nullptr;
  if (!target) return;
  SceneObject* front = FrontMost(position);
  IPointerClickHandler* click = FindHandler<IPointerClickHandler>(front, owner);
  // Handler objects are compared, not graphics: a press on one child of a button and a release on
  // another still click if both climb to the same owner.
  if (!click || owner != target) return;
  const Selectable* control = owner->GetComponent<Selectable>();
  // Read before the handler runs, as the click itself may disable the control.
  const bool taken = control && control->IsInteractable();
  click->OnPointerClick(data_);
  if (taken) onClick.Invoke();
}

void UIEventSystem::BeginFrame() {
  const glm::vec2 p = Input::pointerPosition();
  if (Input::GetPointerButtonDown()) Press(p);
  // down_ is tested after Press, so a press and release within one frame both count, while a
  // release whose press the debug GUI took is dropped.
  if (Input::GetPointerButtonUp() && down_) Release(p);
}

}  // namespace Engine::UI
