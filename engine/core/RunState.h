#pragma once

namespace Engine {

/// The one owner of the state that the engine keeps for a run outside the loop's own members.
/// Each holder registers how to put itself back to its starting state the first time it is
/// used; when the outermost loop ends, after its scene and systems, every registered holder is
/// reset, newest first, so that a second run or the next test starts clean without knowing the
/// holders. Registered: time, routines, physics settings and layers, the screen size, the asset
/// database and its root, the data directory, the device's settings, the preferences cache and
/// the log's level.
/// Owned elsewhere: the current loop, scene and physics world (set and cleared by the loop and its
/// systems), the input state (by the input system), the object table (it empties as objects die;
/// a handle of an earlier run stays dead) and single instances (handles that die with the scene).
/// Kept for the process on purpose: the type registry (types are code, registered once) and log
/// sinks (each removed by whoever added it; captures by their own end).
class RunState {
 public:
  using ResetFn = void (*)();
  /// Adds `reset` to the list; adding one already there does nothing.
  static void Register(ResetFn reset);
  /// Runs every registered reset, newest first.
  static void ResetAll();
};

}  // namespace Engine
