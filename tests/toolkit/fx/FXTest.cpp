/*
 * Plays FX templates and follows the instances from spawner to pool. PlayInstance takes an
 * instance of the effect, places it at the spawner, and starts its particles, its sound and the
 * main camera's trigger. When the particles and the sound are done, the instance is deactivated
 * and released for the next play. FxScene supplies what this relies on: registered component
 * types, assets on disk, a pools manager and a camera with an animator. The final test runs the
 * game's own effect templates through the same path.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/audio/AudioScene.h"
#include "tests/support/TestSupport.h"
#include "toolkit/audio/AudioTypes.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/fx/FXTypes.h"
#include "toolkit/pooling/PoolingTypes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {
namespace {

using Toolkit::FX;

// A pooled effect template (a one-burst emitter living 0.5 s, a 0.3 s sound, the camera trigger
// "Shake", released when done) in a temporary asset root; a pools manager; a main camera.
struct FxScene : AudioScene {
  FxScene() {
    // The JSON below names its components by type, so the types have to be registered before the
    // template is loaded.
    Engine::RegisterCoreTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterAnimTypes();
    Engine::RegisterParticleTypes();
    Engine::RegisterAudioTypes();
    Toolkit::RegisterAudioTypes();
    Toolkit::Pooling::RegisterPoolingTypes();
    Toolkit::RegisterFXTypes();
    // Both files have to exist before the load, since the effect refers to this clip as "@Pop".
    dir.Write("assets/Pop.json",
              R"({"type": "AudioClip", "synth": {"voices": [{"length": 0.3}]}})");
    // The burst comes at time 0 and its particles live 0.5 s, longer than the 0.3 s sound, so the
    // particles decide when the effect is done.
    dir.Write("assets/Effect.json", R"({
      "name": "Effect", "components": [
        {"type": "PooledObject"},
        {"type": "FX", "particles": "#burst:ParticleEmitter", "soundFx": {"clip": "@Pop"},
         "cameraTrigger": "Shake"},
        {"type": "ReleaseWhenDone"}],
      "children": [{"name": "Burst", "id": "burst", "components": [
        {"type": "ParticleEmitter", "playOnAwake": false, "looping": false, "duration": 0.1,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": {"min": 0.5, "max": 0.5}}]}]})");
    EXPECT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
    const auto loaded = Engine::Assets::LoadTemplate("Effect");
    EXPECT_TRUE(loaded) << loaded.error;
    // The pointer reaches into the loaded template and is kept after the local result is gone, so
    // it relies on the asset staying loaded until UnloadAll.
    effect = loaded->root()->GetComponent<FX>();
    Engine::SceneObject::Create("Pools").AddComponent<Toolkit::Pooling::PoolsManager>();

    machine.parameters.push_back({"Shake", Engine::AnimationParameterKind::Trigger});
    Engine::AnimationState idle;
    idle.name = "Idle";
    machine.states.push_back(idle);
    Engine::SceneObject& cam = Engine::SceneObject::Create("Main Camera");
    cam.SetActive(false);  // the controller builds its parameters when it wakes
    cam.AddComponent<Engine::Camera>();
    shake = &cam.AddComponent<Engine::AnimationController>();
    // The controller refers to the machine member, whose parameter and state therefore have to be
    // filled in before the camera is activated.
    shake->stateMachine = Engine::Ref<Engine::AnimationStateMachine>(&machine);
    cam.AddComponent<Toolkit::FXCamAnimator>().animator = shake;
    cam.SetActive(true);
    spawner = &Engine::SceneObject::Create("Spawner");
    // A position and rotation away from the defaults show whether an instance really took them
    // over.
    spawner->transform().SetPosition({2, 3, 4});
    spawner->transform().SetLocalEulerAngles({0, 90, 0});
  }
  // Runs before the members are destroyed, so the assets are unloaded while their temporary
  // directory still exists.
  ~FxScene() { Engine::Assets::UnloadAll(); }

  // The machine has a single state and no transitions are set up, so a trigger that was fired can
  // still be read here.
  bool Shaken() const {
    return shake->IsTriggerSet(Engine::AnimationController::StringToHash("Shake"));
  }

  TempDir dir;
  FX* effect = nullptr;
  Engine::AnimationStateMachine machine;
  Engine::AnimationController* shake = nullptr;
  Engine::SceneObject* spawner = nullptr;
};

TEST(FX, InstanceStartsEverythingAtTheSpawnerAndGoesBackToItsPoolWhenDone) {
  FxScene s;
  ASSERT_NE(s.effect, nullptr);
  FX& fx = s.effect->PlayInstance(s.spawner, nullptr);
  // The Ref tells a released object from a destroyed one: it stays valid after a release and would
  // read empty after destruction.
  const Engine::Ref<Engine::SceneObject> object(fx.sceneObject());
  EXPECT_EQ(object->parent(), s.spawner);
  EXPECT_NEAR(glm::distance(object->transform().position(), glm::vec3(2, 3, 4)), 0, 1e-5f);
  EXPECT_NEAR(object->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_TRUE(fx.particles->IsPlaying());
  ASSERT_TRUE(fx.SfxInstance);
  EXPECT_EQ(fx.SfxInstance->sceneObject().parent(), object.Get()) << "the sound follows the effect";
  EXPECT_EQ(fx.SfxInstance->sceneObject().name(), "SFX_Pop");
  EXPECT_TRUE(s.Shaken());

  s.Run(12);  // 0.2 s: particles alive, sound playing
  EXPECT_TRUE(object->activeSelf());
  EXPECT_GT(fx.particles->particleCount(), 0u);
  // 42 frames in all, 0.7 s at 60 per second, past the 0.5 s particle life.
  s.Run(30);  // 0.7 s: both done
  EXPECT_TRUE(object) << "released, not destroyed";
  EXPECT_FALSE(object->activeSelf());
  EXPECT_NE(object->parent(), s.spawner);

  // The next play takes the same instance from the pool and overwrites its sound instance.
  FX& again = s.effect->PlayInstance(s.spawner, nullptr);
  // The same address proves that the pool handed the instance out again. Its sound has to be
  // started anew, since the first one ended.
  EXPECT_EQ(&again, &fx);
  EXPECT_TRUE(again.SfxInstance);
  EXPECT_TRUE(again.SfxInstance->audioSource->IsPlaying());
}

TEST(FX, OtherParentDefaultsAndMissingPieces) {
  FxScene s;
  Engine::LogCapture log;
  // A null effect is a quiet no-op, so callers need not check an optional effect first.
  FX::TryPlayInstance(nullptr, s.spawner, nullptr);
  EXPECT_EQ(s.spawner->childCount(), 0u);

  // Under another parent, but started where the spawner is.
  Engine::SceneObject& other = Engine::SceneObject::Create("Other");
  other.transform().SetPosition({-5, 0, 0});
  FX& placed = s.effect->PlayInstance(s.spawner, &other);
  EXPECT_EQ(placed.sceneObject().parent(), &other);
  // The parent sets only the place in the hierarchy; the world position still comes from the
  // spawner, not from Other at -5.
  EXPECT_NEAR(glm::distance(placed.transform().position(), glm::vec3(2, 3, 4)), 0, 1e-5f);

  // No spawner given and none authored: no parent, at the origin, not moved.
  FX& loose = *s.effect;
  loose.PlayNow();
  s.loop.RunFrame();
  int atOrigin = 0;
  // PlayNow's instance is not at hand here, so it is found among the scene's roots. The instance
  // placed earlier sits under Other and is not counted, nor is an inactive one.
  for (std::size_t i = 0; i < s.loop.scene().rootCount(); ++i) {
    Engine::SceneObject& r = s.loop.scene().root(i);
    if (r.GetComponent<FX>() && r.activeSelf() && r.transform().position() == glm::vec3(0))
      ++atOrigin;
  }
  EXPECT_EQ(atOrigin, 1);

  // A camera trigger with no FXCamAnimator on the main camera: everything else plays.
  Engine::DestroyImmediate(*s.shake->sceneObject().GetComponent<Toolkit::FXCamAnimator>());
  FX& quiet = s.effect->PlayInstance(s.spawner, nullptr);
  EXPECT_TRUE(quiet.particles->IsPlaying());
  EXPECT_TRUE(quiet.SfxInstance);
  // The capture has been open since the start of the test, so this also covers the null effect and
  // the play without a spawner.
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Airturn::Test

namespace Airturn::Test {
namespace {

// The game's own effects load, play their particles and sound, and go back to the pool.
TEST(GameEffects, WinAndLandingPuffPlayAndReturnToTheirPool) {
  FxScene s;
  // Replaces the temporary asset root with the game's own; the types, pools manager, camera and
  // spawner of FxScene are still used.
  ASSERT_TRUE(Engine::Assets::SetRoot(SourceDir() / "assets"));
  for (const char* path : {"templates/fx/WinFX", "templates/fx/LandingPuff"}) {
    const auto loaded = Engine::Assets::LoadTemplate(path);
    ASSERT_TRUE(loaded) << loaded.error;
    FX& fx = loaded->root()->GetComponent<FX>()->PlayInstance(s.spawner, nullptr);
    const Engine::Ref<Engine::SceneObject> object(fx.sceneObject());
    ASSERT_TRUE(fx.SfxInstance) << path;
    // Six frames are 0.1 s, so the sound has to be audible almost at once, and the effect must
    // still count as playing.
    EXPECT_GT(Peak(s.Run(6)), 0.05f) << path;
    EXPECT_TRUE(fx.IsPlaying()) << path;
    s.Run(180);
    // The object must both exist and be inactive: a destroyed one would fail the first half, one
    // still playing the second.
    EXPECT_TRUE(object && !object->activeSelf()) << path << " is back in its pool within 3 s";
  }
}

}  // namespace
}  // namespace Airturn::Test
