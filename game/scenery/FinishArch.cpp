/*
 * Builds the arch once, in Awake, out of coloured boxes made as children of this object, so
 * changing a measure afterwards moves nothing. Awake works upward: posts, checkered squares, then
 * pole and flag. Each box is placed by its centre in local space, with Y up and Z along the track.
 */
#include "game/scenery/FinishArch.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

void FinishArch::AddBox(const char* name, const glm::vec3& position, const glm::vec3& scale,
                        const Engine::Color& color) {
  Engine::SceneObject& piece =
      Engine::SceneObject::Create(name, Engine::Ref<Engine::SceneObject>(sceneObject()));
  piece.transform().SetLocalPosition(position);
  piece.transform().SetLocalScale(scale);
  Engine::MeshRenderer& r = piece.AddComponent<Engine::MeshRenderer>();
  r.mesh = Engine::PrimitiveMesh::Box;
  r.color = color;
}

void FinishArch::Awake() {
  // At least one row and one column, which also keeps the square's size from being divided by
  // zero.
  const int across = std::max(1, columns), down = std::max(1, rows);
  const float square = span / static_cast<float>(across);
  // With the default measures a square is 4 / 12 = 0.33 m, so two rows put the top at about 4.67
  // m.
  const float bannerTop = height + square * static_cast<float>(down);
  const float x = -behind;
  for (const float z : {-span * 0.5f, span * 0.5f})
    AddBox("post", {x, bannerTop * 0.5f, z}, {post, bannerTop, post}, postColor);
  // The squares sit a hair in front of the posts' plane so the banner shows whole.
  for (int row = 0; row < down; ++row)
    for (int col = 0; col < across; ++col) {
      const glm::vec3 at(x + post, height + square * (static_cast<float>(row) + 0.5f),
                         -span * 0.5f + square * (static_cast<float>(col) + 0.5f));
      AddBox("square", at, {0.05f, square, square}, (row + col) % 2 ? dark : light);
    }
  const float pole = square * 5;
  AddBox("pole", {x, bannerTop + pole * 0.5f, 0}, {post * 0.6f, pole, post * 0.6f}, postColor);
  // The centre lies 1.6 squares along Z and the flag is 3.2 long, so one edge runs down the pole's
  // axis; its top stops 0.1 square below the pole's tip.
  AddBox("flag", {x, bannerTop + pole - square * 1.2f, square * 1.6f},
         {0.05f, square * 2.2f, square * 3.2f}, flag);
}

void FinishArch::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "span", span);
  Engine::Field(v, "height", height);
  Engine::Field(v, "behind", behind);
  Engine::Field(v, "post", post);
  Engine::Field(v, "rows", rows);
  Engine::Field(v, "columns", columns);
  Engine::Field(v, "postColor", postColor);
  Engine::Field(v, "light", light);
  Engine::Field(v, "dark", dark);
  Engine::Field(v, "flag", flag);
}

}  // namespace Game
