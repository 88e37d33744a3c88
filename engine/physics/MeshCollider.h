#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

/// Track geometry: a triangle mesh (static only) or, with `convex`, the convex hull of the
/// vertices (static or part of a body). Vertices are in local units.
class MeshCollider final : public Collider {
  AIRTURN_OBJECT(MeshCollider, Collider)

 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  /// Replaces the mesh; `indices` holds three vertex numbers per triangle.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  ShapeDesc Describe() const override;
  void Reflect(FieldVisitor& v) override;

 private:
  // A length or an area (in local units) at or below this counts as none.
  static constexpr float kFlat = 1e-9f;

  void CheckMesh(FieldVisitor& v) const;
  static bool SpansAPlane(const std::vector<glm::vec3>& points);

  std::vector<glm::vec3> vertices_;
  std::vector<int32_t> indices_;
  bool convex_ = false;
};

}  // namespace Engine
