/*
 * Builds and edits the object tree, in which a parent owns its children and the current scene owns
 * the attached roots. Attaching goes through AttachTo, which links the object, marks its subtree,
 * raises the structure version that cached scene lists compare against, and then refreshes the
 * lifecycle. A move is DetachFromParent followed by AttachTo, with the returned pointer holding
 * ownership in between.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

SceneObject::SceneObject() {
  // The transform goes in first because transform() casts the front component without checking its
  // type.
  auto t = std::make_unique<Transform>();
  t->owner_ = Ref<SceneObject>(this);
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order, so that handles die leaves-first.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name, Ref<SceneObject> parent) {
  std::unique_ptr<SceneObject> o(new SceneObject());
  o->SetName(std::move(name));
  // Taken before the move empties the pointer; the object itself stays at the same address.
  SceneObject& ref = *o;
  o->AttachTo(parent.Get(), std::move(o));
  return ref;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
  std::unique_ptr<SceneObject> o(new SceneObject());
  o->SetName(std::move(name));
  return o;
}

SceneObject& SceneObject::Attach(std::unique_ptr<SceneObject> root, Ref<SceneObject> parent) {
  SceneObject& ref = *root;
  ref.AttachTo(parent.Get(), std::move(root));
  return ref;
}

Transform& SceneObject::transform() const { return static_cast<Transform&>(*components_.front()); }

void SceneObject::AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self) {
  parent_ = Ref<SceneObject>(parent);
  transform().HierarchyChanged();
  if (parent) {
    parent->children_.push_back(std::move(self));
    // The whole subtree takes the parent's flag, so attaching under an object outside the scene
    // does not bring it in.
    MarkInScene(parent->inScene_);
  } else {
    Scene::Current().roots_.push_back(std::move(self));
    MarkInScene(true);
  }
  // Raised before the refresh, so that code run by it already finds cached lists out of date.
  ++structureVersion_;
  Lifecycle::Refresh(*this);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  auto& siblings = parent() ? parent()->children_ : Scene::Current().roots_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& p) { return p.get() == this; });
  AIRTURN_ASSERT(it != siblings.end(), "a detached root is owned by its template");
  // Ownership leaves the list before the erase; otherwise erasing the entry would free this
  // object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_.Reset();
  transform().HierarchyChanged();
  ++structureVersion_;
  return self;
}

void SceneObject::MarkInScene(bool inScene) {
  inScene_ = inScene;
  for (auto& c : children_) c->MarkInScene(inScene);
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorld) {
  AIRTURN_ASSERT(inScene_, "template contents are re-parented by their loader only");
  // Walks from the new parent up to its root; meeting this object there would mean a cycle.
  for (const SceneObject* p = parent.Get(); p; p = p->parent())
    AIRTURN_ASSERT(p != this, "an object cannot become its own descendant");
  if (parent.Get() == this->parent()) return;
  SceneObject* newParent = parent.Get();
  if (!keepWorld) return AttachTo(newParent, DetachFromParent());
  // World values are read while the old parent still applies, since detaching changes what they
  // are computed from.
  const glm::vec3 worldPos = transform().position();
  const glm::quat worldRot = transform().rotation();
  const glm::vec3 worldScale = transform().lossyScale();
  std::unique_ptr<SceneObject> self = DetachFromParent();
  // The parent link is set before the object enters the new child list, so the setters below work
  // relative to the new parent. AttachTo sets it again and completes the move.
  parent_ = parent;
  transform().HierarchyChanged();
  // Pose first, so that hooks woken by the move see the final transform.
  transform().SetPosition(worldPos);
  transform().SetRotation(worldRot);
  const glm::vec3 ps = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
  // Divides per axis: a world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
  transform().SetLocalScale(worldScale / ps);
  AttachTo(newParent, std::move(self));
}

std::size_t SceneObject::SiblingIndex() const {
  const auto& siblings = parent() ? parent()->children_ : Scene::Current().roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  // Also the result for an object found in neither list, so 0 does not prove it is the first
  // sibling.
  return 0;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::Refresh(*this);
}

Component& SceneObject::Add(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set before the refresh, so the component can reach its object from there.
  c.owner_ = Ref<SceneObject>(this);
  components_.push_back(std::move(component));
  ++structureVersion_;
  Lifecycle::RefreshComponent(c);
  return c;
}

void SceneObject::RemoveComponent(Component& component) {
  const auto it = std::find_if(components_.begin(), components_.end(),
                               [&](const auto& p) { return p.get() == &component; });
  if (it == components_.end()) return;
  // Held until the function returns, so the component is freed only after the list and version are
  // up to date.
  std::unique_ptr<Component> dying = std::move(*it);
  components_.erase(it);
  ++structureVersion_;
}

void SceneObject::Reflect(FieldVisitor& v) {
  Field(v, "name", nameField());
  Field(v, "active", activeSelf_);
}

}  // namespace Engine
