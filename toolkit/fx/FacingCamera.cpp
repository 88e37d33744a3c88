/*
 * Turns its object parallel to the main camera's view on every update, if there is one.
 */
#include "toolkit/fx/FacingCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Toolkit {

void FacingCamera::Update() {
  if (const Engine::Camera* camera = Engine::Camera::main())
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace Toolkit
