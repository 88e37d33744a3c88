/*
 * Works out the band's Z afresh each frame from the authored local Z kept in Awake and the camera,
 * instead of adding up steps, so no drift gathers; X and Y stay as they are.
 */
#include "game/scenery/ParallaxLayer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Game {

float ParallaxLayer::PlaceZ(float homeZ, float cameraZ, float follow, float tileLength) {
  float z = homeZ + cameraZ * follow;
  // Home 0, camera 100, follow 0.5 and tiles of 30 give z = 50, then round(50 / 30) = 2 tiles, so
  // 110: within half a tile of the camera.
  if (tileLength > 0) z += tileLength * std::round((cameraZ - z) / tileLength);
  return z;
}

void ParallaxLayer::Awake() { homeZ_ = transform().localPosition().z; }

void ParallaxLayer::LateUpdate() {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  glm::vec3 p = transform().localPosition();
  p.z = PlaceZ(homeZ_, camera->transform().position().z, follow, tileLength);
  transform().SetLocalPosition(p);
}

void ParallaxLayer::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "follow", follow);
  Engine::Field(v, "tileLength", tileLength);
  Engine::Field(v, "part", part);
}

}  // namespace Game
