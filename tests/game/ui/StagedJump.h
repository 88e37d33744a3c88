#pragma once
// A jump staged by the test: the rider held a few metres over the track, turned nose-up through
// some degrees, then let go upright to land for real.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {

class StagedJump {
 public:
  StagedJump(GameRun& run, Game::Player& player) : run_(run), player_(player) {
    player_.body->SetKinematic(true);
    where_ = player_.transform().position() + glm::vec3(0, 3, 0);
    Place();
    run_.Wait(0.4);
  }
  void Turn(float degrees) {
    while (pitch_ < degrees) {
      pitch_ = std::min(degrees, pitch_ + 10);
      Place();
      run_.loop().RunFrame();
    }
  }
  /// Lets the rider fall; true once it is on the ground again and has read it.
  bool Land() {
    run_.Wait(0.1);  // held still first: the turn's speed is not carried into the fall
    player_.body->SetKinematic(false);
    player_.body->SetVelocity({0, 0, 2});
    const Game::BikeController& bike = *player_.bikeController;
    if (!run_.RunUntil([&] { return bike.OnGround(); }, 3)) return false;
    run_.loop().RunFrame();  // the rider reads the ground a frame after the wheels
    return true;
  }

 private:
  void Place() {
    where_.z += 0.05f;
    player_.transform().SetPosition(where_);
    // A nose-up turn is negative about +X.
    player_.transform().SetRotation(glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
  }

  GameRun& run_;
  Game::Player& player_;
  glm::vec3 where_{0};
  float pitch_ = 0;
};

}  // namespace Airturn::Test
