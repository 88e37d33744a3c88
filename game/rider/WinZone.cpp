/*
 * Opens the end of a level by releasing its cubes and hiding its walls, skipping a generator or
 * wall that is absent.
 */
#include "game/rider/WinZone.h"

#include "game/rider/WinZoneCubesGenerator.h"

namespace Game {

void WinZone::OnReach() {
  if (WinZoneCubesGenerator* cubes = cubesGenerator.Get()) cubes->Activate();
  for (const auto& wall : walls)
    if (Engine::SceneObject* w = wall.Get()) w->SetActive(false);
}

void WinZone::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cubesGenerator", cubesGenerator);
  Engine::Field(v, "walls", walls);
}

}  // namespace Game
