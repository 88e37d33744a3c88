/*
 * Checks what a draw list holds after Build has walked the loop's scene: which renderers get in,
 * what each item carries and in what order the items stand. Each test sets up the scene first and
 * builds afterwards, since the list is a snapshot of the scene at that moment. Opaque items come
 * first, by layer, order and place in the hierarchy; see-through ones follow, starting at
 * firstBlended.
 */
#include "engine/render/DrawList.h"

#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using Airturn::Test::AddCamera;
using Airturn::Test::AddMesh;
using Engine::Color;
using Engine::DrawList;
using Engine::PrimitiveMesh;

class DrawListTest : public testing::Test {
 protected:
  DrawListTest() { Engine::Screen::SetSize({540, 960}); }

  // The items' sorting orders, in drawing order.
  std::vector<int> Orders() {
    list.Build(loop.scene());
    std::vector<int> out;
    for (const auto& item : list.items) out.push_back(item.order);
    return out;
  }

  Engine::Loop loop;
  DrawList list;
};

TEST_F(DrawListTest, WithoutACameraNothingIsDrawn) {
  AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1});
  list.Build(loop.scene());
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.items.empty());
}

// Four of the five renderers are ruled out, each for its own reason: disabled, on an inactive
// object, or (the last) on an active child of an inactive parent. Order 1 marks the one that
// should stay; one let in by mistake would make the vector longer.
TEST_F(DrawListTest, OnlyEnabledRenderersOfActiveObjectsAreDrawn) {
  AddCamera();
  AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1}).sortingOrder = 1;
  AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1}).SetEnabled(false);
  AddMesh(PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1}).sceneObject().SetActive(false);
  Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
  parent.SetActive(false);
  Engine::SceneObject::Create("child", Engine::Ref(parent)).AddComponent<Engine::MeshRenderer>();
  EXPECT_EQ(Orders(), std::vector<int>{1});
}

TEST_F(DrawListTest, ItemsCarryTheWorldPoseWithScaleAndTheCameraSettings) {
  Engine::Camera& camera = AddCamera({0, 0, -2}, {0.1f, 0.2f, 0.3f, 1});
  Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalScale(glm::vec3(2));
  auto& r = Engine::SceneObject::Create("child", Engine::Ref(parent))
                .AddComponent<Engine::MeshRenderer>();
  r.mesh = PrimitiveMesh::Wedge;
  r.transform().SetLocalPosition({0, 0, 3});
  r.transform().SetLocalScale({1, 2, 3});
  list.Build(loop.scene());
  ASSERT_EQ(list.items.size(), 1u);
  const auto& item = list.items[0];
  EXPECT_EQ(item.mesh, PrimitiveMesh::Wedge);
  // The parent's scale applies to the child's offset too: (1, 0, 0) + 2 × (0, 0, 3) = (1, 0, 6).
  EXPECT_EQ(glm::vec3(item.model[3]), glm::vec3(1, 0, 6));
  // A w of 0 leaves the translation out, so only scale shows: the child's (1, 2, 3) doubled by the
  // parent is (2, 4, 6), and half of that is (1, 2, 3).
  EXPECT_EQ(glm::vec3(item.model * glm::vec4(0.5f, 0.5f, 0.5f, 0)), glm::vec3(1, 2, 3));
  // Depth is measured from the camera, not the origin: 6 - (-2) = 8.
  EXPECT_FLOAT_EQ(item.depth, 8);
  EXPECT_EQ(list.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(list.view, camera.viewMatrix());
  EXPECT_EQ(list.light.direction, Engine::SceneLight{}.direction) << "defaults without settings";
}

TEST_F(DrawListTest, SortedByLayerThenOrderKeepingHierarchyOrderOnTies) {
  AddCamera();
  auto& settings = Engine::SceneObject::Create("settings").AddComponent<Engine::RenderSettings>();
  settings.sortingLayers = {"Back", "Default", "Front"};
  settings.light.direction = {0, -1, 0};
  // Layers: Back < Default < Front; a layer that is not listed sorts with the first.
  const std::pair<const char*, int> renderers[] = {{"Front", -5},  {"Default", 2}, {"Back", 9},
                                                   {"Default", 0}, {"Nowhere", 0}, {"Default", 0}};
  float x = 0;  // tells the renderers apart: each stands one unit right of the one before
  for (const auto& [layer, order] : renderers) {
    auto& r = AddMesh(PrimitiveMesh::Box, {x++, 0, 5}, {1, 1, 1, 1});
    r.sortingLayerName = layer;
    r.sortingOrder = order;
  }
  list.Build(loop.scene());
  std::vector<std::tuple<int, int, float>> seen;
  for (const auto& item : list.items) seen.emplace_back(item.layer, item.order, item.model[3].x);
  using T = std::tuple<int, int, float>;
  // "Nowhere" (x 4) gets layer 0 and goes ahead of "Back" (x 2) because its order is 0 against 9.
  // The renderers at x 3 and 5 tie on layer and order, so they keep the order they were made in.
  // Front's -5 still comes last, as the layer outranks the order.
  EXPECT_EQ(seen, (std::vector<T>{T{0, 0, 4}, T{0, 9, 2}, T{1, 0, 3}, T{1, 0, 5}, T{1, 2, 1},
                                  T{2, -5, 0}}));
  EXPECT_EQ(list.light.direction, glm::vec3(0, -1, 0));
}

TEST_F(DrawListTest, SeeThroughItemsComeLastFromFarToNear) {
  AddCamera();
  // Same layer and order for the see-through ones, so only their distance decides.
  AddMesh(PrimitiveMesh::Sphere, {0, 0, 5}, {1, 0, 0, 0.5f});
  // Added as 5, 9, 7, so neither the order of creation nor its reverse gives the expected 9, 7, 5.
  AddMesh(PrimitiveMesh::Sphere, {0, 0, 9}, {1, 0, 0, 0.5f});
  AddMesh(PrimitiveMesh::Box, {0, 0, 1}, {1, 0, 0, 1}).sortingOrder = 3;
  AddMesh(PrimitiveMesh::Sphere, {0, 0, 7}, {1, 0, 0, 0.5f});
  list.Build(loop.scene());
  ASSERT_EQ(list.items.size(), 4u);
  // One opaque item, so the blended ones start at index 1; the box's order of 3 does not move it
  // behind them.
  EXPECT_EQ(list.firstBlended, 1u);
  EXPECT_EQ(list.items[0].order, 3);
  EXPECT_FLOAT_EQ(list.items[1].depth, 9);
  EXPECT_FLOAT_EQ(list.items[2].depth, 7);
  EXPECT_FLOAT_EQ(list.items[3].depth, 5);
}

}  // namespace
