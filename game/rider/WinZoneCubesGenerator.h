#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/RigidBody.h"

namespace Game {

/// Builds the win zone's grid of cubes on creation: `count` cells along each axis filling `size`,
/// centred on this object, each cube a template picked from `cubesPrefabs` and turned at random.
/// The bottom layer is held (kinematic) until `Activate`; the layers above rest on it.
class WinZoneCubesGenerator final : public Engine::Component {
  AIRTURN_OBJECT(WinZoneCubesGenerator, Engine::Component)

 public:
  std::vector<Engine::Ref<Engine::Template>> cubesPrefabs;  ///< authored; each root has a body
  glm::vec3 size{1.0f};                                     ///< local units
  glm::vec3 count{1.0f};  ///< cubes per axis; a fraction adds a layer, 0 or less gives none
  static constexpr int kMostCubes = 256;  ///< in the whole grid, checked at load

  const std::vector<Engine::Ref<Engine::RigidBody>>& allCubes() const { return cubes; }

  void Generate();
  /// Every cube becomes free.
  void Activate();
  /// Destroys every child of this object at once, whatever it is, and forgets the cubes.
  void Clear();

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  std::vector<Engine::Ref<Engine::RigidBody>> cubes;
};

}  // namespace Game
