#pragma once
// Scene builders shared by the physics tests and bench/bench_physics.cpp, so that what is
// measured is what is tested.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Collision.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {

/// Remembers every contact hook it receives.
class ContactRecorder final : public Engine::Behaviour {
  AIRTURN_OBJECT(ContactRecorder, Engine::Behaviour)

 public:
  std::vector<Engine::Collision> collisions;
  std::vector<Engine::Ref<Engine::Collider>> triggers;

  void OnCollisionEnter(const Engine::Collision& c) override { collisions.push_back(c); }
  void OnTriggerEnter(Engine::Collider& other) override { triggers.emplace_back(other); }
};

/// The game's layers, through the asset database rooted at the source tree's assets/.
inline Engine::Status LoadGameLayers() {
  Engine::RegisterPhysicsTypes();
  if (Engine::Status root = Engine::Assets::SetRoot(SourceDir() / "assets"); !root) return root;
  return Engine::PhysicsLayers::Load();
}

/// A loop of fixed frames (0.02 s by default: one physics step each) with a physics world and
/// the game's layers.
struct PhysicsScene {
  Engine::Loop loop;
  Engine::PhysicsWorld& world;
  Engine::Status layers;

  explicit PhysicsScene(double frameSeconds = 0.02)
      : loop(std::make_unique<Engine::ManualClock>(frameSeconds)),
        world(static_cast<Engine::PhysicsWorld&>(
            loop.AddSystem(std::make_unique<Engine::PhysicsWorld>()))),
        layers(LoadGameLayers()) {
    Engine::Physics::ResetSettings();
  }
  ~PhysicsScene() {
    Engine::PhysicsLayers::Reset();
    Engine::Physics::ResetSettings();
  }
};

inline int GroundLayer() { return Engine::PhysicsLayers::NameToLayer("Ground"); }

/// A static box of full size `size` centred at `position`.
inline Engine::BoxCollider& MakeStaticBox(const std::string& name, const glm::vec3& position,
                                          const glm::vec3& size, int layer = 0) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.transform().SetPosition(position);
  auto& box = o.AddComponent<Engine::BoxCollider>();
  box.SetSize(size);
  box.SetLayer(layer);
  return box;
}

/// A dynamic sphere.
inline Engine::RigidBody& MakeBall(const std::string& name, const glm::vec3& position, float radius,
                                   float mass = 1.0f, int layer = 0) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.transform().SetPosition(position);
  auto& body = o.AddComponent<Engine::RigidBody>();
  body.SetMass(mass);
  auto& sphere = o.AddComponent<Engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetLayer(layer);
  return body;
}

/// A dynamic cube of edge `edge`.
inline Engine::RigidBody& MakeCube(const std::string& name, const glm::vec3& position, float edge,
                                   float mass = 1.0f) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.transform().SetPosition(position);
  auto& body = o.AddComponent<Engine::RigidBody>();
  body.SetMass(mass);
  o.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(edge));
  return body;
}

/// `count` static boxes on the "Ground" layer, 4 m long each, laid end to end along +Z with the
/// top face at y = 0, stepping down 0.1 m every box.
inline void BuildTrack(int count) {
  for (int i = 0; i < count; ++i) {
    const float z = 4.0f * static_cast<float>(i);
    MakeStaticBox("track" + std::to_string(i), {0.0f, -0.5f - 0.1f * static_cast<float>(i), z},
                  {6.0f, 1.0f, 4.0f}, GroundLayer());
  }
}

/// `count` cubes of 0.5 m on the track in rows of four across it from z = 20.5 (clear of the
/// steps), each placed resting on the box under it.
inline std::vector<Engine::RigidBody*> BuildCubes(int count) {
  std::vector<Engine::RigidBody*> cubes;
  for (int i = 0; i < count; ++i) {
    const float z = 20.5f + 1.0f * static_cast<float>(i / 4);
    const int box = static_cast<int>((z + 2.0f) / 4.0f);
    const float top = -0.1f * static_cast<float>(box);
    const float x = -1.5f + 1.0f * static_cast<float>(i % 4);
    cubes.push_back(&MakeCube("cube" + std::to_string(i), {x, top + 0.25f, z}, 0.5f));
  }
  return cubes;
}

}  // namespace Airturn::Test
