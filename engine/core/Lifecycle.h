#pragma once

namespace Engine {

class SceneObject;
class Component;

/// The activation rules in one place: when Awake, OnEnable, OnDisable and OnDestroy run.
/// A subtree that becomes active counts as active as a whole before the first of its hooks runs,
/// so that a parent's Awake sees its active children; the hooks then run depth first. A subtree
/// that becomes inactive is switched off object by object as its OnDisable hooks run.
class Lifecycle {
 public:
  /// After `object` may have become active or inactive in the hierarchy (subtree included).
  static void Refresh(SceneObject& object);
  /// After a component was added to, or enabled on, a live object.
  static void RefreshComponent(Component& component);
  /// Runs OnDisable (where due) and OnDestroy (where Awake ran) over the subtree, children last.
  static void TearDown(SceneObject& object);
  static void TearDownComponent(Component& component);

  /// Awake if it has not run, then OnEnable if the component is enabled on an active object.
  static void Enter(Component& c);
  /// OnDisable if OnEnable ran last.
  static void Leave(Component& c);

 private:
  /// Marks `o` and the part of its subtree that follows it as active, hooks still to run.
  static void MarkActive(SceneObject& o);
  /// Runs the hooks of the marked objects of `o`'s subtree.
  static void EnterMarked(SceneObject& o);
  static void Deactivate(SceneObject& o);
};

}  // namespace Engine
