#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BodyBuilder.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/physics/bullet/WorldFilters.h"

namespace Engine::Detail {
namespace {

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

Pose LonePose(const Collider& c) {
  const Transform& t = c.transform();
  return {t.TransformPoint(c.center()), t.rotation()};
}

btTransform BodyFrame(const Pose& object, const glm::vec3& comOffset) {
  return Pose{object.position + object.rotation * comOffset, object.rotation}.ToBt();
}

void EraseMember(std::vector<Collider*>& members, const Collider& c) {
  const auto it = std::find(members.begin(), members.end(), &c);
  if (it != members.end()) members.erase(it);
}

std::size_t ReverseBits(std::size_t v, unsigned bits) {
  std::size_t r = 0;
  for (unsigned b = 0; b < bits; ++b, v >>= 1) r = (r << 1) | (v & 1u);
  return r;
}

}  // namespace

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<LayerFilter>()),
      probeShape_(std::make_unique<btSphereShape>(1.0f)),
      probe_(std::make_unique<btCollisionObject>()) {
  Configure();
  probe_->setCollisionShape(probeShape_.get());
  InstallChildFilter();
  RefreshGravity();
}

void BulletWorld::Configure() {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setForceUpdateAllAabbs(false);
  broadphase_->m_deferedcollide = true;
}

void BulletWorld::StartAfresh() {
  // An emptied world's bounding-volume tree and pair order still carry what it held, and the
  // order of contacts follows them: a level would play differently after a crash than after a
  // win. New Bullet objects make every filling of an empty world play the same.
  world_.reset();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  Configure();
  world_->setGravity(ToBt(gravity_));
}

BulletWorld::~BulletWorld() {
  // Components may outlive the world: take their Bullet state away first, constraints before
  // the bodies they hold.
  RemoveAllJoints();
  for (Collider* c : colliders_) {
    RemoveLone(*c->state_);
    c->state_.reset();
    c->transform().RemoveWatcher();
  }
  for (RigidBody* b : bodies_) {
    if (b->state_->rb) world_->removeRigidBody(b->state_->rb.get());
    b->state_.reset();
    b->transform().RemoveWatcher();
  }
  RemoveChildFilter();
}

// --- Membership ---------------------------------------------------------------------------------

template <class T>
void BulletWorld::SwapRemove(std::vector<T*>& list, std::size_t index) {
  list[index] = list.back();
  list[index]->state_->index = index;
  list.pop_back();
}

void BulletWorld::AddBody(RigidBody& b) {
  b.state_ = std::make_unique<BodyState>();
  b.state_->world = this;
  b.state_->index = bodies_.size();
  bodies_.push_back(&b);
  b.transform().AddWatcher(*this);
  MarkDirty(b);
  // Colliders already in the world below it may have been static until now.
  std::vector<Collider*> below;
  b.sceneObject().GetComponentsInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->state_) MarkDirty(*c);
}

void BulletWorld::RemoveBody(RigidBody& b) {
  if (!b.state_) return;
  BodyState& s = *b.state_;
  DetachJoints(b);
  if (s.rb) {
    b.velocity_ = ToGlm(s.rb->getLinearVelocity());
    b.angularVelocity_ = ToGlm(s.rb->getAngularVelocity());
    world_->removeRigidBody(s.rb.get());
  }
  for (const ShapeTag& part : s.parts) contacts_.Forget(part.colliderId);
  // Its colliders that stay active become static (or join a body further up).
  for (Collider* c : s.members) {
    c->state_->memberOf = nullptr;
    MarkDirty(*c);
  }
  SwapRemove(bodies_, s.index);
  b.state_.reset();
  b.transform().RemoveWatcher();
}

void BulletWorld::AddCollider(Collider& c) {
  c.state_ = std::make_unique<ColliderState>();
  c.state_->world = this;
  c.state_->index = colliders_.size();
  colliders_.push_back(&c);
  c.transform().AddWatcher(*this);
  MarkDirty(c);
}

void BulletWorld::RemoveCollider(Collider& c) {
  if (!c.state_) return;
  ColliderState& s = *c.state_;
  RemoveLone(s);
  if (RigidBody* owner = s.owner.Get(); owner && owner->state_) MarkDirty(*owner);
  JoinMembers(c, nullptr);
  contacts_.Forget(c.Id());
  SwapRemove(colliders_, s.index);
  c.state_.reset();
  c.transform().RemoveWatcher();
}

void BulletWorld::MarkDirty(RigidBody& b) {
  if (!b.state_ || b.state_->dirty) return;
  b.state_->dirty = true;
  dirtyBodies_.emplace_back(b);
  dirty_ = true;
}

void BulletWorld::MarkDirty(Collider& c) {
  if (!c.state_ || c.state_->dirty) return;
  c.state_->dirty = true;
  dirtyColliders_.emplace_back(c);
  dirty_ = true;
}

void BulletWorld::TransformMoved(Transform& moved) { moved_.emplace_back(moved); }

RigidBody* BulletWorld::OwnerOf(const Collider& c) {
  for (const SceneObject* o = &c.sceneObject(); o; o = o->parent())
    if (RigidBody* b = o->GetComponent<RigidBody>()) return b->state_ ? b : nullptr;
  return nullptr;
}

// --- Structure ----------------------------------------------------------------------------------

void BulletWorld::Flush() {
  if (!dirty_ && !jointsDirty_) return;
  if (held_ && world_->getNumCollisionObjects() == 0) StartAfresh();
  // Colliders first: placing one marks the bodies whose compounds change. The lists hold handles:
  // what left the world or died since it was marked is skipped.
  // Bullet's bounding-volume tree grows into a chain when fed objects in spatial order (a level
  // is built section by section), which makes each insertion cost as much as the tree is deep.
  // A batch goes in in bit-reversed order, which spreads it over space and keeps the tree shallow.
  const std::size_t n = dirtyColliders_.size();
  unsigned bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  for (std::size_t k = 0; k < (std::size_t{1} << bits); ++k) {
    const std::size_t i = ReverseBits(k, bits);
    if (i >= n) continue;
    if (Collider* c = dirtyColliders_[i].Get(); c && c->state_ && c->state_->dirty)
      PlaceCollider(*c);
  }
  dirtyColliders_.clear();
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i)
    if (RigidBody* b = dirtyBodies_[i].Get(); b && b->state_ && b->state_->dirty) RebuildBody(*b);
  dirtyBodies_.clear();
  dirty_ = false;
  // Last: the joints need their bodies built.
  if (jointsDirty_) PlaceJoints();
  held_ = world_->getNumCollisionObjects() > 0;
}

void BulletWorld::JoinMembers(Collider& c, RigidBody* owner) {
  ColliderState& s = *c.state_;
  if (s.memberOf == owner) return;
  if (s.memberOf) EraseMember(s.memberOf->state_->members, c);
  s.memberOf = owner;
  if (owner) owner->state_->members.push_back(&c);
}

void BulletWorld::PlaceCollider(Collider& c) {
  ColliderState& s = *c.state_;
  s.dirty = false;
  RigidBody* owner = OwnerOf(c);
  if (RigidBody* old = s.owner.Get(); old && old != owner) MarkDirty(*old);
  s.owner = Ref<RigidBody>(owner);
  JoinMembers(c, owner);
  RemoveLone(s);
  s.shapeTag = {Ref<Collider>(c), c.Id(), c.layer(), c.isTrigger()};
  if (owner) MarkDirty(*owner);
  if (!owner || c.isTrigger()) AddLone(c, s);
}

void BulletWorld::AddLone(Collider& c, ColliderState& s) {
  s.shape = BuildShape(c.Describe(), c.transform().lossyScale());
  if (!s.shape) return;
  s.shape->shape->setUserPointer(&s.shapeTag);
  RigidBody* owner = s.owner.Get();
  s.tag = ObjectTag{};
  s.tag.body = s.owner;
  s.tag.single = &s.shapeTag;
  s.tag.layers = uint32_t{1} << c.layer();
  s.tag.touches = PhysicsLayers::CollisionMask(c.layer());
  s.tag.trigger = c.isTrigger();
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape->shape.get());
  s.object->setUserPointer(&s.tag);
  int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  // A lone collider that follows a body is always awake; a static one sleeps like the ground.
  s.object->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  s.synced = LonePose(c);
  s.object->setWorldTransform(s.synced.ToBt());
  world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

void BulletWorld::RemoveLone(ColliderState& s) {
  if (s.object) world_->removeCollisionObject(s.object.get());
  s.object.reset();
  s.shape.reset();
}

void BulletWorld::RebuildBody(RigidBody& b) {
  BodyState& s = *b.state_;
  s.dirty = false;
  DetachJoints(b);
  std::vector<Collider*> solids;
  for (Collider* c : s.members)
    if (!c->isTrigger()) solids.push_back(c);

  const bool moving = s.rb && !s.rb->isStaticOrKinematicObject();
  const Pose pose = moving ? BodyPose(s) : PoseOf(b.transform());
  const btVector3 v = s.rb ? s.rb->getLinearVelocity() : ToBt(b.velocity_);
  const btVector3 w = s.rb ? s.rb->getAngularVelocity() : ToBt(b.angularVelocity_);
  if (s.rb) world_->removeRigidBody(s.rb.get());

  BodyState retired;  // the old compound dies after the body stops using it
  const MassProperties mp = BuildCompound(s, b, solids, retired);
  s.comOffset = mp.center;
  const bool kinematic = b.isKinematic_;
  const btScalar mass = kinematic ? 0 : b.mass_;
  const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : ToBt(mp.inertia);
  if (!s.rb) {
    s.rb = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, s.shape, inertia));
  } else {
    s.rb->setCollisionShape(s.shape);
    s.rb->setMassProps(mass, inertia);
  }
  int flags = s.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  s.rb->setCollisionFlags(flags);
  s.rb->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  s.rb->setDeactivationTime(0);
  s.rb->setCenterOfMassTransform(BodyFrame(pose, s.comOffset));
  // Bullet derives a kinematic body's velocity from its previous pose; one built here has none
  // (a new one would seem to fly in from the origin, dragging what touches or is joined to it).
  if (kinematic) s.rb->setInterpolationWorldTransform(s.rb->getWorldTransform());
  s.rb->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : v);
  s.rb->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : w);
  s.rb->setDamping(0, 0);  // drag is ours (see PreStep)

  s.tag.body = Ref<RigidBody>(b);
  s.tag.parts = &s.parts;
  s.tag.dynamic = !kinematic;
  s.rb->setUserPointer(&s.tag);
  s.written = s.previousStep = s.lastStep = pose;
  world_->addRigidBody(s.rb.get());
  ApplySettings(b);
}

void BulletWorld::ApplySettings(RigidBody& b) {
  if (!b.state_ || !b.state_->rb) return;
  btRigidBody& rb = *b.state_->rb;
  const int flags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  rb.setFlags(b.useGravity_ ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  rb.setLinearFactor(ToBt(b.constraints_.LinearFactor()));
  rb.setAngularFactor(ToBt(b.constraints_.AngularFactor()));
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  BodyState& s = *b.state_;
  s.sweepThreshold = s.sweepRadius = 0;
  if (b.continuousCollision_ && !s.parts.empty()) {
    btVector3 lo, hi;
    s.shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = static_cast<float>(std::min({half.x(), half.y(), half.z()}));
    // Sweep once a step moves the body by more than half its thinnest size.
    s.sweepThreshold = smallest * 0.5f;
    s.sweepRadius = smallest * 0.8f;
  }
  if (!b.isKinematic_) rb.activate(true);
}

void BulletWorld::RefreshGravity() {
  if (gravity_ == Physics::gravity()) return;
  gravity_ = Physics::gravity();
  world_->setGravity(ToBt(gravity_));
  for (RigidBody* b : bodies_)
    if (b->state_->rb) ApplySettings(*b);
}

Pose BulletWorld::BodyPose(const BodyState& s) {
  const Pose frame = Pose::From(s.rb->getWorldTransform());
  return {frame.position - frame.rotation * s.comOffset, frame.rotation};
}

// --- Stepping -----------------------------------------------------------------------------------

void BulletWorld::SyncTransforms() {
  Flush();
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    const Transform* t = moved_[i].Get();
    if (!t) continue;
    const SceneObject& o = t->sceneObject();
    for (std::size_t k = 0; k < o.componentCount(); ++k) {
      Component& part = o.component(k);
      // By the declared type line: a dynamic_cast per component of every moved object showed.
      if (auto* b = ObjectCast<RigidBody>(&part); b && b->state_)
        SyncBody(*b);
      else if (auto* c = ObjectCast<Collider>(&part); c && c->state_ && c->state_->object)
        SyncLone(*c);
    }
  }
  moved_.clear();
}

void BulletWorld::SyncBody(RigidBody& b) {
  BodyState& s = *b.state_;
  const Pose now = PoseOf(b.transform());
  if (now == s.written) return;  // physics' own write, or no move at all
  if (b.isKinematic_) {
    s.rb->setWorldTransform(BodyFrame(now, s.comOffset));  // Bullet derives its velocity
    s.written = now;
  } else {
    s.rb->setCenterOfMassTransform(BodyFrame(now, s.comOffset));
    s.rb->activate(true);
    s.written = s.previousStep = s.lastStep = now;
  }
}

void BulletWorld::SyncLone(Collider& c) {
  ColliderState& s = *c.state_;
  const Pose now = LonePose(c);
  if (now == s.synced) return;
  s.synced = now;
  s.object->setWorldTransform(now.ToBt());
  world_->updateSingleAabb(s.object.get());
}

void BulletWorld::PreStep(float dt) {
  for (RigidBody* b : bodies_) {
    if (b->isKinematic_) continue;
    BodyState& s = *b->state_;
    btRigidBody& rb = *s.rb;
    const bool pushed =
        s.pendingAcceleration != glm::vec3(0.0f) || s.pendingAngularAcceleration != glm::vec3(0.0f);
    if (pushed) rb.activate(true);
    if (!rb.isActive()) {
      s.tag.velocity = glm::vec3(0.0f);
      continue;
    }
    // Drag first, then the accelerations of this step: Δv = a·dt whatever the drag.
    glm::vec3 v = ToGlm(rb.getLinearVelocity()) / (1.0f + b->drag_ * dt);
    glm::vec3 w = ToGlm(rb.getAngularVelocity()) / (1.0f + b->angularDrag_ * dt);
    v += s.pendingAcceleration * dt * ToGlm(rb.getLinearFactor());
    w += s.pendingAngularAcceleration * dt * ToGlm(rb.getAngularFactor());
    s.pendingAcceleration = s.pendingAngularAcceleration = glm::vec3(0.0f);
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
    s.tag.velocity = v;
    s.stepStart = rb.getWorldTransform().getOrigin();
  }
}

void BulletWorld::SweepFastBodies() {
  for (RigidBody* b : bodies_) {
    if (b->isKinematic_ || b->state_->sweepThreshold <= 0) continue;
    BodyState& s = *b->state_;
    btRigidBody& rb = *s.rb;
    const btTransform end = rb.getWorldTransform();
    const btScalar threshold = s.sweepThreshold;
    if (!rb.isActive() || (end.getOrigin() - s.stepStart).length2() <= threshold * threshold)
      continue;
    const btTransform start(end.getRotation(), s.stepStart);
    btSphereShape probe(s.sweepRadius);
    SweepCollector hits(rb, *filter_, start.getOrigin(), end.getOrigin());
    world_->convexSweepTest(&probe, start, end, hits);
    if (!hits.hasHit()) continue;
    // Stop where the sweep first touched; the next step's contact takes it from there.
    const btTransform stopped(end.getRotation(),
                              start.getOrigin().lerp(end.getOrigin(), hits.m_closestHitFraction));
    rb.setWorldTransform(stopped);
    rb.setInterpolationWorldTransform(stopped);
  }
}

void BulletWorld::WriteTransform(RigidBody& b, BodyState& s, const Pose& pose) {
  Transform& t = b.transform();
  t.SetPosition(pose.position);
  t.SetRotation(pose.rotation);
  s.written = PoseOf(t);  // read back: a parent's matrix may round the values
}

namespace {

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool FiniteState(const btRigidBody& rb) {
  const btQuaternion q = rb.getWorldTransform().getRotation();
  return Finite(rb.getWorldTransform().getOrigin()) && std::isfinite(q.x()) &&
         std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w()) &&
         Finite(rb.getLinearVelocity()) && Finite(rb.getAngularVelocity());
}

}  // namespace

// Whatever read a body left outside the finite numbers would turn NaN too: it goes back to its
// last sound pose, stopped, and the world reports the fault once.
void BulletWorld::Halt(RigidBody& b, BodyState& s) {
  const btTransform frame(ToBt(s.lastStep.rotation),
                          ToBt(s.lastStep.position + s.lastStep.rotation * s.comOffset));
  s.rb->setWorldTransform(frame);
  s.rb->setInterpolationWorldTransform(frame);
  s.rb->setLinearVelocity(btVector3(0, 0, 0));
  s.rb->setAngularVelocity(btVector3(0, 0, 0));
  s.rb->clearForces();
  if (!fault_.empty()) return;
  fault_ = "physics: the body of \"" + b.sceneObject().name() +
           "\" left the finite numbers (a force, torque or speed too large); the run ends";
  Log::Error(fault_, &b);
}

void BulletWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    if (b->isKinematic_) continue;
    BodyState& s = *b->state_;
    btRigidBody& rb = *s.rb;
    if (!FiniteState(rb)) {
      Halt(*b, s);
      continue;
    }
    // Contacts and gyroscopic terms may leak into frozen axes; they stay frozen.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    if (!rb.isActive()) {
      s.previousStep = s.lastStep;
      continue;
    }
    s.previousStep = s.lastStep;
    s.lastStep = BodyPose(s);
    WriteTransform(*b, s, s.lastStep);
  }
}

void BulletWorld::Step(float dt) {
  RefreshGravity();
  SyncTransforms();  // flushes first
  PreStep(dt);
  world_->stepSimulation(dt, 0, dt);
  CheckBrokenJoints();
  SweepFastBodies();
  WriteBack();
  contacts_.Harvest(*dispatcher_);
  contacts_.Dispatch();
}

void BulletWorld::Interpolate(float alpha) {
  for (RigidBody* b : bodies_) {
    if (!b->interpolate_ || b->isKinematic_) continue;
    BodyState& s = *b->state_;
    const Pose drawn{glm::mix(s.previousStep.position, s.lastStep.position, alpha),
                     glm::slerp(s.previousStep.rotation, s.lastStep.rotation, alpha)};
    WriteTransform(*b, s, drawn);
  }
}

// --- Queries ------------------------------------------------------------------------------------

bool BulletWorld::QuerySphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                              bool hitTriggers, std::vector<Collider*>* out) {
  Flush();
  if (radius <= 0) return false;
  probeShape_->setUnscaledRadius(radius);
  probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCollector collector(*probe_, layerMask, hitTriggers, out);
  world_->contactTest(probe_.get(), collector);
  return collector.hit();
}

}  // namespace Engine::Detail
