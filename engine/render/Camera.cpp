/*
 * Computes the view and projection matrices anew on each call from the object's transform and the
 * camera's fields, so this class has no cached matrix to invalidate. WorldToViewportPoint runs a
 * point through both, and main searches the current scene on each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Engine {
float Camera::aspect() const { return Screen::aspect(); }

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // The perspective divide has no answer on the camera plane; keep NaN and infinity out.
  if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
  // A left-handed perspective puts view z into clip.w, so for a point behind the camera the divide
  // also mirrors x and y. Test the sign of z before using them.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to 0..1: an ndc x of -0.5 gives 0.25.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Camera* Camera::main() {
  if (!Scene::Exists()) return nullptr;
  for (const Ref<Camera>& c : Scene::Current().Active<Camera>())
    if (Camera* camera = c.Get(); camera && camera->enabled()) return camera;
  return nullptr;
}

void Camera::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "nearClipPlane", nearClipPlane);
  Field(v, "farClipPlane", farClipPlane);
  Field(v, "clearColor", clearColor);
}

}  // namespace Engine
