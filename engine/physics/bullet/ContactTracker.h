#pragma once
// Contacts are read from the manifolds after a step and dispatched afterwards, never from inside
// the solver: a hook may then create, move or destroy anything.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/bullet/PairSet.h"
#include "engine/physics/bullet/States.h"

namespace Engine {
class Collider;
class Component;
}  // namespace Engine

namespace Engine::Detail {

/// Knows which collider pairs touch and queues the pairs that began touching.
class ContactTracker {
 public:
  /// Reads the step's manifolds; a pair begins when a point comes within `kBeginDistance`, and
  /// it lasts while its manifolds hold any point.
  void Harvest(btDispatcher& dispatcher);
  /// Calls `OnCollisionEnter` / `OnTriggerEnter` for the queued pairs, on both sides.
  void Dispatch();
  /// Forgets every pair of a collider that left the world (touching it again is a new contact).
  void Forget(uint32_t colliderId);
  std::size_t touchingCount() const { return touching_.size(); }

  static constexpr float kBeginDistance = 0.001f;

 private:
  struct Began {
    Ref<Collider> a, b;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normalToA{0.0f, 1.0f, 0.0f};  // from b towards a
    glm::vec3 velocityOfBRelativeToA{0.0f};
  };

  void Deliver(const Began& e, bool toA);
  // The components on the collider's object and on its body's object, at this moment.
  void CollectReceivers(const Collider& self);

  PairSet touching_, next_;
  std::vector<Began> began_, dispatching_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace Engine::Detail
