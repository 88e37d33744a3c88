/*
 * Turns a body's solid colliders into one Bullet shape and computes its centre of mass and
 * inertia. PlaceSolids builds the shapes and finds their poses relative to the body; BuildCompound
 * then weighs the positions by volume to find the centre, shares out the mass and adds the
 * children shifted by that centre. The centre must be known before the inertia and the child
 * offsets, since both are measured from it. BodyState owns the new shapes, after the old ones have
 * moved to `retired`.
 */
#include "engine/physics/bullet/BodyBuilder.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace Engine::Detail {
namespace {

struct Placed {
  std::unique_ptr<OwnedShape> shape;
  Pose local;  // relative to the body's object, unscaled
};

// Inertia of one child about the body's centre: rotated into the body frame, then moved by the
// parallel-axis rule; only the diagonal is kept.
glm::vec3 ChildInertia(const Placed& p, float mass, const glm::vec3& center) {
  btVector3 local(0, 0, 0);
  p.shape->shape->calculateLocalInertia(mass, local);
  const glm::mat3 r = glm::mat3_cast(p.local.rotation);
  const glm::mat3 rotated = r *
                            glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0),
                                      glm::vec3(0, 0, local.z())) *
                            glm::transpose(r);
  // A child of mass 2 at d = (3, 0, 0) has d2 = 9, so it adds 2 * (9 - 9) = 0 about X and 2 * 9 =
  // 18 about Y and Z.
  const glm::vec3 d = p.local.position - center;
  const float d2 = glm::dot(d, d);
  return {rotated[0][0] + mass * (d2 - d.x * d.x), rotated[1][1] + mass * (d2 - d.y * d.y),
          rotated[2][2] + mass * (d2 - d.z * d.z)};
}

std::vector<Placed> PlaceSolids(const RigidBody& body, const std::vector<Collider*>& solids) {
  const Transform& bt = body.transform();
  const glm::vec3 bodyPos = bt.position();
  const glm::quat toBody = glm::inverse(bt.rotation());
  std::vector<Placed> placed;
  for (Collider* c : solids) {
    const ShapeDesc desc = c->Describe();
    if (desc.kind == ShapeDesc::Kind::TriangleMesh) {
      Log::Warning("A triangle-mesh collider cannot move with a body; make it convex", c);
      continue;
    }
    auto shape = BuildShape(desc, c->transform().lossyScale());
    if (!shape) continue;
    const Transform& ct = c->transform();
    const glm::vec3 world = ct.TransformPoint(desc.center);
    // Takes out the body's position and rotation but not its scale, so offsets stay in world-sized
    // units.
    placed.push_back({std::move(shape), {toBody * (world - bodyPos), toBody * ct.rotation()}});
  }
  return placed;
}

}  // namespace

MassProperties BuildCompound(BodyState& s, const RigidBody& body,
                             const std::vector<Collider*>& solids, BodyState& retired) {
  std::vector<Placed> placed = PlaceSolids(body, solids);
  const float mass = body.mass();

  float volume = 0;
  glm::vec3 weighted(0.0f);
  for (const Placed& p : placed) {
    volume += p.shape->volume;
    weighted += p.local.position * p.shape->volume;
  }
  // Volumes 1 and 3 at x = 0 and x = 4 give a centre of 12 / 4 = 3.
  s.autoCenter = volume > 0 ? weighted / volume : glm::vec3(0.0f);
  MassProperties props;
  // A custom centre is in local units, so it is scaled to match the placed offsets.
  props.center = body.hasCustomCenterOfMass() ? body.centerOfMass() * body.transform().lossyScale()
                                              : s.autoCenter;

  retired.compound = std::move(s.compound);
  retired.shapes = std::move(s.shapes);
  s.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/placed.size() > 4);
  s.shape = s.compound.get();
  s.shapes.clear();
  s.parts.clear();
  s.parts.reserve(placed.size());
  glm::vec3 inertia(0.0f);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    // Mass 10 over volumes 1 and 3 gives shares of 2.5 and 7.5; with no volume at all the shares
    // are equal.
    const float share =
        volume > 0 ? mass * p.shape->volume / volume : mass / static_cast<float>(placed.size());
    inertia += ChildInertia(p, share, props.center);
    const Collider& c = *solids[i];
    s.parts.push_back({Ref<Collider>(c), c.Id(), c.layer(), false});
    const Pose shifted{p.local.position - props.center, p.local.rotation};
    // Bullet's compound does not own its children; s.shapes keeps them alive.
    s.compound->addChildShape(shifted.ToBt(), p.shape->shape.get());
    s.shapes.push_back(std::move(p.shape));
  }
  // One collider at the centre of mass, unrotated: the body uses its shape itself.
  if (placed.size() == 1) {
    const btTransform& child = s.compound->getChildTransform(0);
    // The offset must be under 1e-6, and the absolute value accepts both q and -q, which are the
    // same rotation.
    if (child.getOrigin().length2() < 1e-12f &&
        std::abs(child.getRotation().getW()) > 1.0f - 1e-6f) {
      s.compound.reset();
      // Redirected because s.shape still pointed at the compound just freed.
      s.shape = s.shapes.front()->shape.get();
    }
  }
  // The parts vector is final now: its addresses can go into the shapes.
  s.tag.layers = s.tag.touches = 0;
  for (std::size_t i = 0; i < s.parts.size(); ++i) {
    s.shapes[i]->shape->setUserPointer(&s.parts[i]);
    s.tag.layers |= uint32_t{1} << s.parts[i].layer;
    s.tag.touches |= PhysicsLayers::CollisionMask(s.parts[i].layer);
  }
  // A body without solid colliders still needs a finite, positive inertia.
  const float floor = 1e-6f * (mass > 0 ? mass : 1.0f);
  // For mass 5 the floor is 5e-6 per axis; with no solids, mass 3 gives 0.5 per axis.
  props.inertia = placed.empty() ? glm::vec3(mass / 6.0f) : glm::max(inertia, glm::vec3(floor));
  return props;
}

}  // namespace Engine::Detail
