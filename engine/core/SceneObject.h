#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class Transform;
class Scene;

/// A node of the scene graph: a transform, components in the order added, ordered children, an
/// active flag of its own and the derived active-in-hierarchy state. Scene objects of the live
/// scene get their components' hooks; those held by a template do not.
class SceneObject final : public Object {
  AIRTURN_OBJECT(SceneObject, Object)

 public:
  /// Scene objects one scene or template file may hold, and one pool manager may pre-create.
  static constexpr std::size_t kMostInOneFile = 4096;

  /// Creates an active scene object under `parent`, or as a root of the current scene.
  static SceneObject& Create(std::string name, Ref<SceneObject> parent = {});
  /// Creates a scene object outside any scene (the root of a template or of a clone being built);
  /// objects created under it are outside the scene too.
  static std::unique_ptr<SceneObject> CreateDetached(std::string name);
  /// Puts a detached tree under `parent` (none: a root of the current scene) and wakes it.
  static SceneObject& Attach(std::unique_ptr<SceneObject> root, Ref<SceneObject> parent);
  ~SceneObject() override;

  Transform& transform() const;

  // --- Hierarchy ----------------------------------------------------------------------------
  SceneObject* parent() const { return parent_.Get(); }
  /// Whether `Destroy` was called on it and the end of the frame has not come yet.
  bool destroyPending() const { return destroyPending_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t i) const { return *children_[i]; }
  /// Moves this object under `parent` (none: to the scene's roots), keeping its world pose when
  /// `keepWorld` is set, else its local pose. Activation hooks follow the change.
  void SetParent(Ref<SceneObject> parent, bool keepWorld = true);
  /// Position among its siblings (or among the scene's roots).
  std::size_t SiblingIndex() const;
  /// True for objects of the live scene, false for template contents.
  bool inScene() const { return inScene_; }

  // --- Activation ---------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; deactivation runs OnDisable and ends the routines of the subtree.
  void SetActive(bool active);

  // --- Components ---------------------------------------------------------------------------
  /// Adds a component of type T; on an active object of the live scene it is woken at once.
  template <class T>
  T& AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // The loop calls per-frame hooks by the type's declared flags: a type that adds one must
    // declare itself, or its hook would never run.
    static_assert(T::template TypeFlagsOf<T>() == T::template TypeFlagsOf<DeclaredType<T>>(),
                  "a component type that adds a per-frame hook starts with AIRTURN_OBJECT");
    return static_cast<T&>(Add(std::make_unique<T>()));
  }
  /// Adds a component already made (a clone, or one made from its type by name).
  Component& Add(std::unique_ptr<Component> component);
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t i) const { return *components_[i]; }

  /// The first component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get())) return t;
    return nullptr;
  }
  /// The first T on this object or its descendants, depth first; inactive objects are skipped
  /// unless `includeInactive` (this object itself is searched when inactive only in that case).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// The first T on this object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Appends every T of this subtree, depth first, to `out`.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }

  void Reflect(FieldVisitor& v) override;

  /// Bumped by every change of structure or activation; the loop rebuilds its dispatch list then.
  static uint64_t StructureVersion() { return structureVersion_; }

 private:
  friend class Scene;
  friend class Lifecycle;
  friend class Template;
  friend void DestroyImmediate(Object& object);

  SceneObject();
  std::unique_ptr<SceneObject> DetachFromParent();
  void AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self);
  void RefreshActive(bool parentActive);
  void MarkInScene(bool inScene);
  void RemoveComponent(Component& component);

  static inline uint64_t structureVersion_ = 0;

  Ref<SceneObject> parent_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool enterPending_ = false;  // counted active, its hooks not run yet
  bool inScene_ = false;
  bool destroyPending_ = false;
};

}  // namespace Engine
