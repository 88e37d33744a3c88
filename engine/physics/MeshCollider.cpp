/*
 * Holds a mesh and describes it to the physics back-end as a triangle mesh or a convex hull.
 * Reflect reads the fields and then runs CheckMesh over them together, since whether the indices
 * are right depends on the vertices and on `convex`. The setters run no such check; they store and
 * mark the shape dirty.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include <glm/geometric.hpp>

namespace Engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

ShapeDesc MeshCollider::Describe() const {
  ShapeDesc d;
  d.kind = convex_ ? ShapeDesc::Kind::ConvexHull : ShapeDesc::Kind::TriangleMesh;
  d.center = center();
  // These point at the collider's own vectors, so the description must not be used after the
  // collider is gone.
  d.vertices = &vertices_;
  d.indices = &indices_;
  return d;
}

void MeshCollider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "vertices", vertices_);
  Field(v, "indices", indices_);
  Field(v, "convex", convex_);
  CheckMesh(v);
}

// A mesh that would build no shape is refused with the reason, rather than loading as nothing.
void MeshCollider::CheckMesh(FieldVisitor& v) const {
  // Comes first because n - 1 below would wrap at zero, and SpansAPlane takes the front point.
  if (vertices_.empty()) return v.Reject("vertices", "a mesh collider needs vertices");
  const std::size_t n = vertices_.size();
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    const int32_t k = indices_[i];
    // The sign is tested before the cast, which would turn -1 into a huge number. Indices are
    // range-checked for a convex mesh too, though it may have none.
    if (k < 0 || static_cast<std::size_t>(k) >= n)
      return v.Reject("indices", "element " + std::to_string(i) + " is " + std::to_string(k) +
                                     ", not a vertex number from 0 to " + std::to_string(n - 1));
  }
  if (convex_) {
    if (!SpansAPlane(vertices_))
      v.Reject("vertices", "the points lie on one line: they enclose nothing");
    return;
  }
  if (indices_.empty() || indices_.size() % 3 != 0)
    return v.Reject("indices", "holds " + std::to_string(indices_.size()) +
                                   " vertex numbers: a triangle mesh needs three per triangle");
  for (std::size_t i = 0; i < indices_.size(); i += 3) {
    const glm::vec3& a = vertices_[static_cast<std::size_t>(indices_[i])];
    const glm::vec3& b = vertices_[static_cast<std::size_t>(indices_[i + 1])];
    const glm::vec3& c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
    // The cross product's length is twice the area. Corners at x = 0, 1 and 2 on one line give 0
    // and are refused.
    if (glm::length(glm::cross(b - a, c - a)) <= kFlat)
      return v.Reject("indices", "triangle " + std::to_string(i / 3) + " (elements " +
                                     std::to_string(i) + " to " + std::to_string(i + 2) +
                                     ") has no area");
  }
}

bool MeshCollider::SpansAPlane(const std::vector<glm::vec3>& points) {
  const glm::vec3& origin = points.front();
  // Ends as the last point apart from the first. For (0,0,0), (1,0,0), (0,1,0) it is (0,1,0); its
  // cross product with (1,0,0) has length 1, so the points span a plane. If it stays null, all
  // points coincide.
  const glm::vec3* far = nullptr;
  for (const glm::vec3& p : points)
    if (glm::length(p - origin) > kFlat) far = &p;
  if (!far) return false;
  for (const glm::vec3& p : points)
    if (glm::length(glm::cross(*far - origin, p - origin)) > kFlat) return true;
  return false;
}

}  // namespace Engine
