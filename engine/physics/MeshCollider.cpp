#include "engine/physics/MeshCollider.h"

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
  d.vertices = &vertices_;
  d.indices = &indices_;
  return d;
}

void MeshCollider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "vertices", vertices_);
  Field(v, "indices", indices_);
  Field(v, "convex", convex_);
}

}  // namespace Engine
