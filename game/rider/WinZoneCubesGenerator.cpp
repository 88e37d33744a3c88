/*
 * Fills this object's local box with a grid of cubes when it awakes and remembers their bodies, so
 * that they can later be let go together. Generate empties the object first, so calling it again
 * replaces the grid instead of stacking a second one on it.
 */
#include "game/rider/WinZoneCubesGenerator.h"

#include <string>

#include <glm/common.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/SeededRandom.h"

namespace Game {

void WinZoneCubesGenerator::Awake() { Generate(); }

void WinZoneCubesGenerator::Generate() {
  Clear();
  const glm::vec3 cell = size / count;   // a count of 0 divides by zero; no cube reads the result
  Toolkit::Random::SeededRandom random;  // the clock's seed: only which cube template is chosen
  const Engine::Ref<Engine::SceneObject> self(sceneObject());
  for (int x = 0; x < count.x; ++x) {
    for (int y = 0; y < count.y; ++y) {
      for (int z = 0; z < count.z; ++z) {
        // The centre of the cell, measured from the middle of the box: with size.x 4 and count.x 2
        // a cell is 2 wide and the cubes sit at -1 and 1.
        const glm::vec3 local((x + 0.5f) * cell.x - size.x * 0.5f,
                              (y + 0.5f) * cell.y - size.y * 0.5f,
                              (z + 0.5f) * cell.z - size.z * 0.5f);
        const Engine::Ref<Engine::Template> prefab =
            Toolkit::Random::RandomExtensions::ListElem(random, cubesPrefabs);
        if (!prefab) continue;
        Engine::SceneObject& cube = Engine::Instantiate(*prefab, self);
        cube.transform().SetLocalPosition(local);
        cube.transform().SetRotation(Engine::Random::Rotation());
        Engine::RigidBody* body = cube.GetComponent<Engine::RigidBody>();
        // A cube without a body stays in place as a child but is not listed, so Activate passes it
        // by.
        if (!body) continue;
        body->SetKinematic(y == 0);
        cubes.emplace_back(*body);
      }
    }
  }
}

void WinZoneCubesGenerator::Activate() {
  for (const auto& cube : cubes)
    if (Engine::RigidBody* b = cube.Get()) b->SetKinematic(false);
}

void WinZoneCubesGenerator::Clear() {
  Engine::SceneObject& self = sceneObject();
  while (self.childCount() > 0) Engine::DestroyImmediate(self.child(self.childCount() - 1));
  cubes.clear();
}

void WinZoneCubesGenerator::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cubesPrefabs", cubesPrefabs);
  Engine::Field(v, "size", size);
  Engine::Field(v, "count", count);
  // Each cube is a body made at run time, beyond what the file's own limit counts.
  const glm::vec3 cells = glm::ceil(glm::max(count, glm::vec3(0.0f)));
  // Rounding up matches the loops in Generate, where a count of 2.5 runs 0, 1 and 2. The negated
  // test also refuses a NaN product.
  if (!(cells.x * cells.y * cells.z <= kMostCubes))
    v.Reject("count", "makes more than " + std::to_string(kMostCubes) + " cubes");
}

}  // namespace Game
