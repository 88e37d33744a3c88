#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/replay/GhostPose.h"
#include "game/replay/ReplayShelf.h"

namespace Game {

class CoreController;
class Player;

/// The ghost of the best run: during a level the player has won before, a translucent copy of
/// the bike and rider (their drawn parts only: no bodies, colliders or sounds) rides the poses
/// kept with that run's replay, from the moment play begins. Built at each warm-up, unless the
/// player has switched ghosts off (`SetEnabled`, remembered in the preferences).
class GhostRider final : public Engine::LoopSystem {
 public:
  static constexpr const char* kPreference = "ghosts";
  static constexpr float kOpacity = 0.35f;  ///< times each part's own

  explicit GhostRider(std::shared_ptr<ReplayShelf> shelf);
  ~GhostRider() override;

  /// Whether ghosts ride (from the next warm-up); stored.
  static bool Enabled();
  static void SetEnabled(bool on);

  void BeginFrame() override { Hook(); }
  void AfterUpdate() override;

  /// The ghost's root while one rides; null otherwise.
  Engine::SceneObject* ghost() const { return root_.Get(); }
  /// Seconds of play the ghost has ridden.
  float time() const { return time_; }

 private:
  struct Pivot {
    Engine::Ref<Engine::SceneObject> object;
    glm::quat rest{1, 0, 0, 0};
  };

  void Hook();
  void Unhook();
  void OnWarmup();
  void OnStarted();
  void Clear();
  void Build(const Player& player);
  void Pose(const GhostPose& pose);

  std::shared_ptr<ReplayShelf> shelf_;
  Engine::Ref<CoreController> core_;
  std::vector<uint64_t> listeners_;
  Engine::Ref<Engine::SceneObject> root_;
  Pivot back_, front_;
  std::vector<GhostPose> poses_;
  std::size_t cursor_ = 0;
  float time_ = 0;
  bool riding_ = false, firstFrame_ = false;
};

}  // namespace Game
