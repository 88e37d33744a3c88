#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/RunContext.h"

namespace Engine {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// Settings shared by every physics world of a run, and the queries against the current one.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = ~uint32_t{0};

  /// Whether queries with QueryTriggers::UseGlobal report triggers; true by default.
  static bool queriesHitTriggers() { return Settings().queriesHitTriggers; }
  static void SetQueriesHitTriggers(bool hit);
  /// When set, every query first pushes moved transforms to the world; otherwise only the step
  /// does (and `SyncTransforms`). Off by default.
  static bool autoSyncTransforms() { return Settings().autoSyncTransforms; }
  static void SetAutoSyncTransforms(bool sync);
  /// World gravity in m/s², (0, -9.81, 0) by default.
  static const glm::vec3& gravity() { return Settings().gravity; }
  static void SetGravity(const glm::vec3& gravity);
  /// Back to the defaults above.
  static void ResetSettings();

  /// Pushes transforms moved since the last step to the current world now.
  static void SyncTransforms();

  /// The colliders on a layer of `layerMask` that overlap the sphere, each once, in no
  /// particular order. The pointers are valid until the scene next changes.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// Whether any collider on a layer of `layerMask` overlaps the sphere (no list is built).
  static bool CheckSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);

 private:
  // The run's settings, a slot of its context.
  struct State {
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  };
  static State& Settings() { return RunContext::Current().Get<State>(); }
};

}  // namespace Engine
