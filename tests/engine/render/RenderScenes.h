#pragma once
// Scene builders shared by the render tests and bench/bench_render.cpp.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Airturn::Test {

inline Engine::Camera& AddCamera(glm::vec3 position = {0, 0, 0},
                                 Engine::Color clear = {0, 0, 1, 1}) {
  Engine::SceneObject& o = Engine::SceneObject::Create("camera");
  o.transform().SetLocalPosition(position);
  auto& camera = o.AddComponent<Engine::Camera>();
  camera.clearColor = clear;
  return camera;
}

inline Engine::MeshRenderer& AddMesh(Engine::PrimitiveMesh mesh, glm::vec3 position,
                                     Engine::Color color, glm::vec3 scale = glm::vec3(1.0f),
                                     const std::string& name = "mesh") {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  auto& r = o.AddComponent<Engine::MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  return r;
}

/// A light straight into the screen: faces turned to the camera get ambient + light in full.
inline Engine::RenderSettings& AddFrontLight(Engine::Color light, Engine::Color ambient) {
  auto& s = Engine::SceneObject::Create("settings").AddComponent<Engine::RenderSettings>();
  s.light.direction = {0, 0, 1};
  s.light.color = light;
  s.light.ambient = ambient;
  s.light.groundAmbient = ambient;
  return s;
}

/// The benchmark's scene: a camera looking down on `count` mesh renderers, a ground plane under
/// a grid of every shape, a few of them see-through, filling most of the view.
inline void BuildMeshField(int count) {
  AddCamera({0, 6, -9}, {0.47f, 0.69f, 0.88f, 1}).transform().SetLocalEulerAngles({25, 0, 0});
  Engine::SceneObject::Create("settings").AddComponent<Engine::RenderSettings>();
  AddMesh(Engine::PrimitiveMesh::Plane, {0, -0.4f, 14}, {0.4f, 0.7f, 0.3f, 1}, {14, 1, 32},
          "ground");
  for (int i = 1; i < count; ++i) {
    const float x = static_cast<float>(i % 10) - 4.5f;
    const float z = static_cast<float>(i / 10) * 1.5f;
    const auto mesh = static_cast<Engine::PrimitiveMesh>(i % Engine::kPrimitiveMeshCount);
    const float shade = static_cast<float>(i % 7) / 7.0f;
    Engine::Color color{shade, 0.4f, 1.0f - shade, i % 9 == 0 ? 0.5f : 1.0f};
    AddMesh(mesh, {x, 0, z}, color, glm::vec3(0.8f), "mesh" + std::to_string(i));
  }
}

}  // namespace Airturn::Test
