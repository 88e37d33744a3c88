#pragma once
// Scene builders shared by the core tests and bench/bench_core.cpp, so that what is measured is
// what is tested.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Airturn::Test {

/// Does nothing every frame: what remains is the loop's own cost.
class IdleBehaviour final : public Engine::Behaviour {
  AIRTURN_OBJECT(IdleBehaviour, Engine::Behaviour)

 public:
  void Update() override {}
};

/// One piece of a built template: authored values and handles to other pieces of the same tree.
class Piece final : public Engine::Behaviour {
  AIRTURN_OBJECT(Piece, Engine::Behaviour)

 public:
  float mass = 1;
  int32_t index = 0;
  std::string label;
  glm::vec3 offset{0.0f};
  Engine::Ref<Engine::SceneObject> root;
  Engine::Ref<Piece> next;
  std::vector<Engine::Ref<Piece>> links;
  int awakeCalls = 0;  // run-time only

  void Awake() override { ++awakeCalls; }
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "mass", mass);
    Engine::Field(v, "index", index);
    Engine::Field(v, "label", label);
    Engine::Field(v, "offset", offset);
    Engine::Field(v, "root", root);
    Engine::Field(v, "next", next);
    Engine::Field(v, "links", links);
  }
};

/// `count` active objects as roots of the current scene, each with one IdleBehaviour.
inline void BuildIdleScene(int count) {
  for (int i = 0; i < count; ++i)
    Engine::SceneObject::Create("idle" + std::to_string(i)).AddComponent<IdleBehaviour>();
}

/// A template of `count` objects in a tree four wide (object i hangs under object (i - 1) / 4),
/// each with a Piece whose handles name the root, the next object's Piece (the last wraps to the
/// first) and its parent's Piece.
inline std::unique_ptr<Engine::Template> BuildPieceTemplate(int count) {
  std::vector<Engine::SceneObject*> objects;
  auto root = Engine::SceneObject::CreateDetached("rig");
  objects.push_back(root.get());
  for (int i = 1; i < count; ++i)
    objects.push_back(&Engine::SceneObject::Create("piece" + std::to_string(i),
                                                   Engine::Ref(*objects[(i - 1) / 4])));
  std::vector<Piece*> pieces;
  for (Engine::SceneObject* o : objects) pieces.push_back(&o->AddComponent<Piece>());
  for (int i = 0; i < count; ++i) {
    Piece& p = *pieces[i];
    p.index = i;
    p.mass = 0.5f * static_cast<float>(i);
    p.label = "piece" + std::to_string(i);
    p.offset = glm::vec3(static_cast<float>(i), 1.0f, 0.0f);
    p.root = Engine::Ref(*root);
    p.next = Engine::Ref(*pieces[(i + 1) % count]);
    if (i > 0) p.links.push_back(Engine::Ref(*pieces[(i - 1) / 4]));
  }
  return std::make_unique<Engine::Template>(std::move(root));
}

}  // namespace Airturn::Test
