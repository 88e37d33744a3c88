#include "engine/render/PrimitiveMeshes.h"

#include <map>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

using Engine::PrimitiveMesh;

struct Shape {
  PrimitiveMesh mesh;
  const char* name;
  glm::vec3 extent;  // half size along each axis
  glm::vec3 inside;  // a point strictly inside
};

const Shape kShapes[] = {
    {PrimitiveMesh::Box, "Box", {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    {PrimitiveMesh::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    {PrimitiveMesh::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, {0, 0, 0}},
    {PrimitiveMesh::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, {0, 0, 0}},
    {PrimitiveMesh::Plane, "Plane", {0.5f, 0.0f, 0.5f}, {0, 0, 0}},
    {PrimitiveMesh::Wedge, "Wedge", {0.5f, 0.5f, 0.5f}, {0, -0.25f, 0.25f}},
};

TEST(PrimitiveMeshes, FillTheirDocumentedBounds) {
  for (const Shape& s : kShapes) {
    const Engine::MeshData& m = Engine::PrimitiveMeshData(s.mesh);
    ASSERT_FALSE(m.vertices.empty()) << s.name;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], s.extent[axis], 1e-5f) << s.name << " axis " << axis;
      EXPECT_NEAR(lo[axis], -s.extent[axis], 1e-5f) << s.name << " axis " << axis;
    }
  }
}

// Every shape is convex (the plane is flat), so outward means away from a point inside. The
// renderer culls faces that do not run clockwise when seen from outside; a triangle turned the
// wrong way would vanish, and one whose normals point in would be lit from behind.
TEST(PrimitiveMeshes, TrianglesFaceOutwardAlongTheirNormals) {
  for (const Shape& s : kShapes) {
    const Engine::MeshData& m = Engine::PrimitiveMeshData(s.mesh);
    ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
    int bad = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& c = m.vertices[m.indices[i + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      const bool degenerate = glm::length(face) < 1e-9f;
      const bool outward =
          s.mesh == PrimitiveMesh::Plane ? face.y > 0 : glm::dot(face, centroid - s.inside) > 0;
      if (degenerate || !outward || glm::dot(face, a.normal) <= 0) ++bad;
    }
    EXPECT_EQ(bad, 0) << s.name;
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f) << s.name;
  }
}

TEST(PrimitiveMeshes, ClosedShapesHaveNoHoles) {
  // In a closed surface every edge is shared by exactly two triangles that run it in opposite
  // directions; compare positions, since seams and hard edges repeat vertices.
  for (const Shape& s : kShapes) {
    if (s.mesh == PrimitiveMesh::Plane) continue;
    const Engine::MeshData& m = Engine::PrimitiveMeshData(s.mesh);
    auto key = [](glm::vec3 p) { return glm::ivec3(glm::round(p * 1e4f)); };
    std::map<std::tuple<int, int, int, int, int, int>, int> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        const glm::ivec3 p = key(m.vertices[m.indices[i + e]].position);
        const glm::ivec3 q = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
        edges[{p.x, p.y, p.z, q.x, q.y, q.z}] += 1;
      }
    int open = 0;
    for (const auto& [e, n] : edges) {
      const auto [px, py, pz, qx, qy, qz] = e;
      const auto back = edges.find({qx, qy, qz, px, py, pz});
      if (n != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << s.name;
  }
}

}  // namespace
