#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/CoreBehaviour.h"

namespace Game {

class WinZoneCubesGenerator;

/// The end of a level: reaching it frees its pile of cubes and takes its walls away.
class WinZone final : public CoreBehaviour {
  AIRTURN_OBJECT(WinZone, CoreBehaviour)

 public:
  Engine::Ref<WinZoneCubesGenerator> cubesGenerator;    ///< authored
  std::vector<Engine::Ref<Engine::SceneObject>> walls;  ///< authored, may be empty

  /// Sets the cubes free, then deactivates the walls in order. Harmless when repeated.
  void OnReach();

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
