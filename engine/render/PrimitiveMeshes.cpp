#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

constexpr int kSegments = 20;  // around the Y axis
constexpr int kRings = 12;     // pole to pole on a sphere

class Builder {
 public:
  uint32_t Vertex(glm::vec3 p, glm::vec3 n) {
    mesh_.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  /// Adds the triangle turned so that it faces along its corners' normals.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  /// A flat four-cornered face, corners in order around it.
  void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n) {
    const uint32_t a = Vertex(p0, n), b = Vertex(p1, n), c = Vertex(p2, n), d = Vertex(p3, n);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  void Flat(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
    const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    Triangle(Vertex(p0, n), Vertex(p1, n), Vertex(p2, n));
  }
  /// Rows of vertices of equal length joined into a band of quads (rows wrap around Y).
  void Band(uint32_t firstRow, int rows, int rowLength) {
    for (int r = 0; r + 1 < rows; ++r)
      for (int s = 0; s < rowLength - 1; ++s) {
        const uint32_t a = firstRow + static_cast<uint32_t>(r * rowLength + s);
        const uint32_t b = a + 1, c = a + static_cast<uint32_t>(rowLength), d = c + 1;
        if (mesh_.vertices[a].position != mesh_.vertices[b].position) Triangle(a, b, c);
        if (mesh_.vertices[c].position != mesh_.vertices[d].position) Triangle(b, d, c);
      }
  }
  uint32_t next() const { return static_cast<uint32_t>(mesh_.vertices.size()); }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

glm::vec3 Around(float angle, float radius, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

float SegmentAngle(int s) {
  return 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
}

MeshData Box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      glm::vec3 n(0), u(0), v(0);
      n[axis] = side * 2;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = n * 0.5f;
      b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return b.Take();
}

/// A sphere of radius 0.5 whose upper and lower halves are pulled apart by `stretch` (a capsule
/// when it is non-zero: the gap becomes the cylinder wall).
MeshData Rounded(float stretch) {
  Builder b;
  const uint32_t first = b.next();
  int rows = 0;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
    const bool pole = r == 0 || r == kRings;  // exactly closed, not left a rounding error open
    const float y = 0.5f * std::cos(polar), radius = pole ? 0.0f : 0.5f * std::sin(polar);
    // The equator is written twice, once for each half, so the wall between them is a band too.
    const int copies = (stretch > 0 && r == kRings / 2) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float offset =
          (copies == 2 ? (copy == 0 ? 1 : -1) : (r < kRings / 2 ? 1 : -1)) * stretch;
      for (int s = 0; s <= kSegments; ++s) {
        const glm::vec3 n = Around(SegmentAngle(s), radius, y) * 2.0f;
        b.Vertex(n * 0.5f + glm::vec3(0, offset, 0), n);
      }
      ++rows;
    }
  }
  b.Band(first, rows, kSegments + 1);
  return b.Take();
}

MeshData Cylinder() {
  Builder b;
  const uint32_t wall = b.next();
  for (float y : {1.0f, -1.0f})
    for (int s = 0; s <= kSegments; ++s)
      b.Vertex(Around(SegmentAngle(s), 0.5f, y), Around(SegmentAngle(s), 1, 0));
  b.Band(wall, 2, kSegments + 1);
  for (float y : {1.0f, -1.0f}) {
    const glm::vec3 n(0, y, 0);
    const uint32_t centre = b.Vertex({0, y, 0}, n);
    const uint32_t rim = b.next();
    for (int s = 0; s <= kSegments; ++s) b.Vertex(Around(SegmentAngle(s), 0.5f, y), n);
    for (int s = 0; s < kSegments; ++s) b.Triangle(centre, rim + s, rim + s + 1);
  }
  return b.Take();
}

MeshData Plane() {
  Builder b;
  b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return b.Take();
}

MeshData Wedge() {
  Builder b;
  const float h = 0.5f;
  const glm::vec3 frontLeft{-h, -h, -h}, frontRight{h, -h, -h};
  const glm::vec3 backLeft{-h, -h, h}, backRight{h, -h, h};
  const glm::vec3 topLeft{-h, h, h}, topRight{h, h, h};
  b.Quad(frontLeft, frontRight, backRight, backLeft, {0, -1, 0});  // bottom
  b.Quad(backLeft, backRight, topRight, topLeft, {0, 0, 1});       // back
  b.Quad(frontLeft, frontRight, topRight, topLeft, {0, 1, -1});    // slope
  b.Flat(frontLeft, backLeft, topLeft);                            // left side
  b.Flat(frontRight, topRight, backRight);                         // right side
  return b.Take();
}

MeshData Build(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Rounded(0);
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Capsule: return Rounded(0.5f);
    case PrimitiveMesh::Plane: return Plane();
    case PrimitiveMesh::Wedge: return Wedge();
  }
  return Box();
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh mesh) {
  static const std::array<MeshData, kPrimitiveMeshCount> meshes = [] {
    std::array<MeshData, kPrimitiveMeshCount> all;
    for (int i = 0; i < kPrimitiveMeshCount; ++i) all[i] = Build(static_cast<PrimitiveMesh>(i));
    return all;
  }();
  return meshes[static_cast<std::size_t>(mesh)];
}

}  // namespace Engine
