/*
 * Rides a copy of the rider's drawn parts along the poses kept with the level's best run. Hook
 * finds the core controller and listens to two of its events: warm-up loads the poses and builds
 * the copy, and the start of play sets it riding from time zero. AfterUpdate then moves it each
 * frame. The core and the ghost are held by references that can go empty, so they are checked
 * before use, and Hook searches again whenever it holds no core.
 */
#include "game/replay/GhostRider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "game/replay/ReplayReader.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/Wheel.h"
#include "game/run/CoreController.h"

namespace Game {
namespace {

struct Local {
  glm::vec3 position, scale;
  glm::quat rotation;
};

// `m` as a position, rotation and scale (no shear in what the rider is made of).
Local Decompose(const glm::mat4& m) {
  Local l;
  l.position = glm::vec3(m[3]);
  l.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
             glm::length(glm::vec3(m[2]))};
  // The cast to a quaternion needs unit columns, so the scale is divided out first: a column (0,
  // 2, 0) becomes scale 2 and direction (0, 1, 0).
  const glm::mat3 r{glm::vec3(m[0]) / l.scale.x, glm::vec3(m[1]) / l.scale.y,
                    glm::vec3(m[2]) / l.scale.z};
  l.rotation = glm::quat_cast(r);
  return l;
}

void Place(Engine::SceneObject& o, const Local& l) {
  o.transform().SetLocalPosition(l.position);
  o.transform().SetLocalRotation(l.rotation);
  o.transform().SetLocalScale(l.scale);
}

// The walk starts at the object itself, so a renderer sitting directly on a wheel's visual counts
// as part of that wheel.
bool Below(const Engine::SceneObject& o, const Engine::SceneObject* above) {
  for (const Engine::SceneObject* p = &o; p; p = p->parent())
    if (p == above) return true;
  return false;
}

}  // namespace

GhostRider::GhostRider(std::shared_ptr<ReplayShelf> shelf) : shelf_(std::move(shelf)) {}

GhostRider::~GhostRider() { Unhook(); }

bool GhostRider::Enabled() { return Engine::Preferences::GetInt(kPreference, 1) != 0; }

void GhostRider::SetEnabled(bool on) { Engine::Preferences::SetInt(kPreference, on ? 1 : 0); }

void GhostRider::Hook() {
  if (core_) return;
  Engine::Loop* loop = Engine::Loop::Current();
  CoreController* core = loop ? loop->scene().FindFirst<CoreController>() : nullptr;
  if (!core) return;
  core_ = *core;
  listeners_ = {core->onWarmup.AddListener([this] { OnWarmup(); }),
                core->onGameStarted.AddListener([this] { OnStarted(); })};
}

void GhostRider::Unhook() {
  CoreController* core = core_.Get();
  // A rider that never hooked has no listeners, and a core that is gone has nothing left to remove
  // them from.
  if (!core || listeners_.size() != 2) return;
  core->onWarmup.RemoveListener(listeners_[0]);
  core->onGameStarted.RemoveListener(listeners_[1]);
}

void GhostRider::Clear() {
  if (Engine::SceneObject* root = root_.Get()) Engine::Destroy(*root);
  root_ = {};
  poses_.clear();
  riding_ = false;
  time_ = 0;
  cursor_ = 0;
}

void GhostRider::OnWarmup() {
  // Clearing comes before the early returns, so the last level's ghost goes even when ghosts are
  // off or this level has no replay.
  Clear();
  const CoreController* core = core_.Get();
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  if (!player || !Enabled()) return;
  const std::optional<Replay> best = shelf_->Best(core->CurrentLevelIdx());
  // Riding blends between neighbouring poses, so a single one is not enough.
  if (!best || best->poseCount < 2) return;
  ReplayReader in(
      std::string_view(reinterpret_cast<const char*>(best->poses.data()), best->poses.size()));
  poses_.resize(best->poseCount);
  for (GhostPose& p : poses_) (void)p.Read(in);  // checked when the replay was decoded
  Build(*player);
  Pose(poses_.front());
}

void GhostRider::OnStarted() {
  // Only a warm-up that built a ghost leaves a root, so without one the start of play sets nothing
  // riding.
  riding_ = root_.Get() != nullptr;
  firstFrame_ = true;
  time_ = 0;
  cursor_ = 0;
}

void GhostRider::Build(const Player& player) {
  const Engine::SceneObject& rider = player.sceneObject();
  // Parts are measured relative to the rider, so the copy keeps its shape wherever the rider
  // stands at warm-up and the root alone carries the recorded pose.
  const glm::mat4 toRider = glm::inverse(rider.transform().LocalToWorldMatrix());
  Engine::SceneObject& root = Engine::SceneObject::Create("Ghost");
  root_ = root;
  const BikeController* bike = player.bikeController.Get();
  const auto pivot = [&](const Wheel* w, Pivot& out) {
    const Engine::SceneObject* visual = w ? w->visual.Get() : nullptr;
    out = {};
    if (!visual) return;
    Engine::SceneObject& o = Engine::SceneObject::Create("Ghost Wheel", root_);
    const Local l = Decompose(toRider * visual->transform().LocalToWorldMatrix());
    Place(o, l);
    // The rest rotation is kept because Pose sets each wheel from rest plus the total roll, not
    // from the turn it had in the frame before.
    out = {o, l.rotation};
  };
  pivot(bike ? bike->backWheel.Get() : nullptr, back_);
  pivot(bike ? bike->frontWheel.Get() : nullptr, front_);
  const Engine::SceneObject* backVisual =
      bike && bike->backWheel ? bike->backWheel->visual.Get() : nullptr;
  const Engine::SceneObject* frontVisual =
      bike && bike->frontWheel ? bike->frontWheel->visual.Get() : nullptr;
  std::vector<Engine::MeshRenderer*> parts;
  rider.GetComponentsInChildren<Engine::MeshRenderer>(parts);
  for (const Engine::MeshRenderer* part : parts) {
    // A wheel's parts turn with their wheel; the others keep where they are on the rider.
    const bool onBack = backVisual && Below(part->sceneObject(), backVisual) && back_.object;
    const bool onFront = frontVisual && Below(part->sceneObject(), frontVisual) && front_.object;
    // The part is measured from the object its copy's parent stands for. A wheel's pivot already
    // carries the visual's position, rotation and scale, so measuring a wheel part from the rider
    // would apply them twice.
    const Engine::SceneObject* frame = onBack ? backVisual : onFront ? frontVisual : &rider;
    Engine::SceneObject& o =
        Engine::SceneObject::Create(part->sceneObject().name(), onBack    ? back_.object
                                                                : onFront ? front_.object
                                                                          : root_);
    Place(o, Decompose(glm::inverse(frame->transform().LocalToWorldMatrix()) *
                       part->transform().LocalToWorldMatrix()));
    Engine::MeshRenderer& drawn = o.AddComponent<Engine::MeshRenderer>();
    drawn.mesh = part->mesh;
    drawn.color = part->color;
    // Parts that were already translucent stay fainter than the rest: alpha 1 becomes 0.35 and 0.5
    // becomes 0.175.
    drawn.color.a *= kOpacity;
    drawn.sortingLayerName = part->sortingLayerName;
    drawn.sortingOrder = part->sortingOrder;
  }
}

void GhostRider::Pose(const GhostPose& pose) {
  Engine::SceneObject* root = root_.Get();
  if (!root) return;
  root->transform().SetPosition(pose.position);
  root->transform().SetRotation(pose.rotation);
  // About the bike's right axis: a positive turn moves a wheel's top forward.
  const glm::vec3 right(1, 0, 0);
  if (Engine::SceneObject* w = back_.object.Get())
    w->transform().SetLocalRotation(glm::angleAxis(pose.backSpin, right) * back_.rest);
  if (Engine::SceneObject* w = front_.object.Get())
    w->transform().SetLocalRotation(glm::angleAxis(pose.frontSpin, right) * front_.rest);
}

void GhostRider::AfterUpdate() {
  Hook();
  if (!riding_ || !root_.Get() || poses_.empty()) return;
  // The first update after the start adds no time, so the ghost shows time 0 before it moves on.
  if (!firstFrame_) time_ += Engine::Time::deltaTime();
  firstFrame_ = false;
  while (cursor_ + 1 < poses_.size() && poses_[cursor_ + 1].time <= time_) ++cursor_;
  // Time only grows during a ride, so the cursor never steps back. With poses at 0, 0.03 and 0.06,
  // time 0.04 leaves it at 1 and blends a third of the way to the last. Past the end the ghost
  // holds its final pose.
  if (cursor_ + 1 >= poses_.size()) return Pose(poses_.back());
  Pose(GhostPose::Between(poses_[cursor_], poses_[cursor_ + 1], time_));
}

}  // namespace Game
