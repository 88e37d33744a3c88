/*
 * Turns a collider description and a scale into an owned Bullet shape, plus a volume for sharing
 * out mass. BuildShape bakes the scale into the dimensions or points, so the shape needs no
 * scaling of its own. Boxes, spheres and capsules are always built; the mesh and hull helpers fill
 * the same result or return false, which becomes null. A triangle mesh leaves its volume at 0.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::Detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float SphereVolume(float r) { return 4.0f / 3.0f * kPi * r * r * r; }

// Bullet takes the length between the cap centres, not the full height, so `cylinder` excludes
// both caps.
std::unique_ptr<btCollisionShape> Capsule(float radius, float cylinder, int axis) {
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

bool BuildTriangles(const ShapeDesc& d, const glm::vec3& s, OwnedShape& out) {
  if (!d.vertices || !d.indices) return false;
  const auto& v = *d.vertices;
  const auto& idx = *d.indices;
  auto mesh = std::make_unique<btTriangleMesh>();
  // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto valid = [&](int32_t k) { return k >= 0 && static_cast<std::size_t>(k) < v.size(); };
    if (!valid(idx[i]) || !valid(idx[i + 1]) || !valid(idx[i + 2])) return false;
    mesh->addTriangle(ToBt(v[idx[i]] * s), ToBt(v[idx[i + 1]] * s), ToBt(v[idx[i + 2]] * s));
  }
  if (mesh->getNumTriangles() == 0) return false;
  // The shape reads from the mesh through a plain pointer, so `out` must own both; moving the
  // unique_ptr leaves the mesh at the same address.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.mesh = std::move(mesh);
  return true;
}

bool BuildHull(const ShapeDesc& d, const glm::vec3& s, OwnedShape& out) {
  if (!d.vertices || d.vertices->empty()) return false;
  std::vector<glm::vec3> points;
  points.reserve(d.vertices->size());
  for (const glm::vec3& p : *d.vertices) points.push_back(p * s);
  // Bullet rounds a hull by its margin outside the points: shrink the hull by the margin first so
  // that the shape keeps its authored size.
  auto hull = std::make_unique<btConvexHullShape>();
  btConvexHullComputer computer;
  // The clamp of 0.5 limits the shrinking of thin hulls, so the amount returned may be less than
  // the margin asked for.
  const btScalar shrunk =
      computer.compute(&points[0].x, sizeof(glm::vec3), static_cast<int>(points.size()),
                       hull->getMargin(), btScalar(0.5));
  if (computer.vertices.size() == 0) return false;
  for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
  hull->setMargin(shrunk);
  // Points were added without updating the bounds; this does it once, after setMargin because the
  // cached box includes the margin.
  hull->recalcLocalAabb();
  btVector3 lo, hi;
  hull->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 e = hi - lo;
  out.volume = static_cast<float>(e.x() * e.y() * e.z());  // the hull's box: good enough for mass
  out.shape = std::move(hull);
  return true;
}

}  // namespace

std::unique_ptr<OwnedShape> BuildShape(const ShapeDesc& d, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  auto out = std::make_unique<OwnedShape>();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      const glm::vec3 h = d.halfExtents * s;
      out->shape = std::make_unique<btBoxShape>(ToBt(h));
      out->volume = 8.0f * h.x * h.y * h.z;
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      const float r = d.radius * std::max({s.x, s.y, s.z});
      out->shape = std::make_unique<btSphereShape>(r);
      out->volume = SphereVolume(r);
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(d.axis, 0, 2);
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = d.radius * across;
      // With radius 0.5, height 2, axis 1 and scale (1, 3, 2), across is 2, r is 1 and the
      // cylinder is 6 - 2 = 4. A height shorter than both caps gives 0, a plain sphere.
      const float cylinder = std::max(0.0f, d.height * s[axis] - 2.0f * r);
      out->shape = Capsule(r, cylinder, axis);
      out->volume = kPi * r * r * cylinder + SphereVolume(r);
      break;
    }
    case ShapeDesc::Kind::TriangleMesh:
      if (!BuildTriangles(d, s, *out)) return nullptr;
      break;
    case ShapeDesc::Kind::ConvexHull:
      if (!BuildHull(d, s, *out)) return nullptr;
      break;
  }
  return out;
}

}  // namespace Engine::Detail
