#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class Routine;
class Collider;

/// Behaviour attached to a scene object. The engine calls the hooks below in the order written
/// in docs/ARCHITECTURE.md; every hook is empty by default. A component lives as long as its
/// scene object (or until it is destroyed itself).
class Component : public Object {
  AIRTURN_OBJECT(Component, Object)

 public:
  ~Component() override;

  /// The scene object this component is on (always alive while the component is).
  SceneObject& sceneObject() const;
  Transform& transform() const;

  /// Enabled, and on an object that is active in the hierarchy: the condition for per-frame hooks.
  bool IsActiveAndEnabled() const;
  /// False only for a disabled `Behaviour`.
  bool enabledSelf() const { return enabled_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // --- Lifecycle hooks -----------------------------------------------------------------------
  virtual void Awake() {}        ///< once, when the object is first active in a live scene
  virtual void OnEnable() {}     ///< each time it becomes active and enabled
  virtual void Start() {}        ///< once, at the frame start before its first Update
  virtual void Update() {}       ///< every frame
  virtual void FixedUpdate() {}  ///< every fixed step
  virtual void LateUpdate() {}   ///< every frame, after every Update
  virtual void OnDisable() {}    ///< when it stops being active and enabled
  virtual void OnDestroy() {}    ///< once, before it is freed (only if Awake ran)

  // --- Contact hooks (delivered by engine/physics after each step) ---------------------------
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  // --- Application hooks ---------------------------------------------------------------------
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // --- Timed routines ------------------------------------------------------------------------
  /// Runs `routine` on this component until it ends, `StopRoutine` is called, the object is
  /// deactivated or the component is destroyed. Returns a handle for `StopRoutine`.
  uint64_t StartRoutine(Routine routine);
  /// Ends the routine started with that handle (its frame is freed); unknown handles are ignored.
  void StopRoutine(uint64_t routine);
  void StopAllRoutines();

  // --- Per-frame dispatch ----------------------------------------------------------------------
  /// The per-frame hooks a type overrides, kept in its `TypeInfo::flags`: the loop walks only the
  /// components whose type has the hook, so a level of plain colliders costs no frame calls.
  enum FrameHook : uint32_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  template <class T>
  static constexpr uint32_t TypeFlagsOf() {
    using Hook = void (Component::*)();
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
    return hooks;
  }

 protected:
  Component() = default;
  bool enabled_ = true;

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Loop;
  friend class Lifecycle;

  Ref<SceneObject> owner_;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
  return sceneObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return sceneObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return sceneObject().GetComponentInParent<T>();
}

}  // namespace Engine
