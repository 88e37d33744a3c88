/*
 * Exercises four small scene components and checks what they leave behind: a rotation, a
 * renderer's sorting fields, a midpoint position and an active flag. Each test creates its
 * Engine::Loop before the scene objects, then adds components to fresh ones. Facing and disabling
 * happen while a frame runs, the sorting layer acts without a frame, and Place is called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "toolkit/fx/DisableOnStart.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/fx/PlaceBetween.h"
#include "toolkit/fx/SortingLayer.h"

namespace {

using Engine::SceneObject;

TEST(FxHelpers, FacingCameraTurnsLikeTheMainCamera) {
  Engine::Loop loop;
  auto& board = SceneObject::Create("Board").AddComponent<Toolkit::FacingCamera>();
  loop.RunFrame();  // no camera: left alone
  EXPECT_EQ(board.transform().rotation(), glm::quat(1, 0, 0, 0));
  SceneObject& cam = SceneObject::Create("Camera");
  cam.AddComponent<Engine::Camera>();
  cam.transform().SetLocalEulerAngles({20, 45, 0});
  loop.RunFrame();
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared:
  // close to 1 means equal orientation whichever sign came out.
  EXPECT_GT(std::abs(glm::dot(board.transform().rotation(), cam.transform().rotation())),
            1 - 1e-6f);
}

TEST(FxHelpers, SortingLayerSetsTheRendererOrAsksForOne) {
  Engine::Loop loop;
  Engine::LogCapture log;
  SceneObject& o = SceneObject::Create("Mesh");
  // Kept inactive until the name and order are set; activation alone must then pass them on, as no
  // frame runs before the checks.
  o.SetActive(false);
  auto& renderer = o.AddComponent<Engine::MeshRenderer>();
  auto& layer = o.AddComponent<Toolkit::SortingLayer>();
  layer.SortingLayerName = "Effects";
  layer.SortingOrder = 7;
  o.SetActive(true);
  EXPECT_EQ(renderer.sortingLayerName, "Effects");
  EXPECT_EQ(renderer.sortingOrder, 7);
  SceneObject::Create("Bare").AddComponent<Toolkit::SortingLayer>();
  EXPECT_EQ(log.CountContaining("SortingLayer needs a MeshRenderer"), 1u);
}

TEST(FxHelpers, PlaceBetweenAndDisableOnStart) {
  Engine::Loop loop;
  auto& between = SceneObject::Create("Mid").AddComponent<Toolkit::PlaceBetween>();
  SceneObject& a = SceneObject::Create("A");
  a.transform().SetPosition({0, 2, 0});
  between.transform().SetPosition({9, 9, 9});
  between.obj1 = Engine::Ref<SceneObject>(&a);
  between.Place();  // one end missing: stays
  EXPECT_EQ(between.transform().position(), glm::vec3(9));
  SceneObject& b = SceneObject::Create("B");
  b.transform().SetPosition({4, 0, -2});
  between.obj2 = Engine::Ref<SceneObject>(&b);
  between.Place();
  // The midpoint per axis: (0+4)/2 = 2, (2+0)/2 = 1, (0-2)/2 = -1.
  EXPECT_EQ(between.transform().position(), glm::vec3(2, 1, -1));

  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.AddComponent<Toolkit::DisableOnStart>();
  EXPECT_TRUE(hidden.activeSelf()) << "still there until its first frame";
  loop.RunFrame();
  EXPECT_FALSE(hidden.activeSelf());
}

}  // namespace
