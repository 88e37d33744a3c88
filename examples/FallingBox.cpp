// A box falls onto the ground in a run without a window, then the run prints its state hash:
// the same figures on every run, on every machine.
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "engine/host/RunSummary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"

int main() {
  Engine::RegisterPhysicsTypes();
  Engine::HostOptions options;
  options.mode = Engine::HostMode::Headless;  // a fixed 1/60 s a frame: the run repeats exactly
  options.frames = 120;
  options.assets = AIRTURN_EXAMPLE_ASSETS;  // the physics layers are an asset
  options.audio = false;
  // The host has built the loop and its systems; the scene is ours to fill.
  options.prepare = [](Engine::Host&) {
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.AddComponent<Engine::BoxCollider>().SetSize({10, 1, 10});
    Engine::SceneObject& box = Engine::SceneObject::Create("Box");
    box.transform().SetPosition({0, 5, 0});
    box.AddComponent<Engine::BoxCollider>();
    box.AddComponent<Engine::RigidBody>();
    return Engine::Status::Ok();
  };
  // After the last frame, while the scene still lives.
  options.finish = [](Engine::Host& host) {
    const auto* box = host.loop().scene().FindFirst<Engine::RigidBody>();
    std::printf("box rests at y = %.3f\n", box->transform().position().y);
    std::printf("%s\n", host.Summary().ToJsonLine().c_str());
  };
  if (const Engine::Status run = Engine::Host::Run(options); !run) {
    std::fprintf(stderr, "falling-box: %s\n", run.error.c_str());
    return 1;
  }
  return 0;
}
