/*
 * Plays sounds through SFX and follows the instance objects this makes until they are destroyed or
 * returned to a pool. SFX.Play either builds a plain object around a clip or copies a custom
 * template, places it at the parent and names it after its clip. The SFXInstance on it then
 * watches the sound and removes the object when it ends. Audio advances only as frames run, so the
 * tests step past the clip's length before looking at the object. The last test covers pitch steps
 * along scales.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioScene.h"
#include "toolkit/audio/SFX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {
namespace {

using Toolkit::SFX;
using Toolkit::SFXInstance;

// The clip lasts 0.2 s, about 12 frames at 60 per second. The parent stands away from the origin
// so that an instance placed at it can be told from one placed at the default position.
struct SfxScene : AudioScene {
  SfxScene() {
    clip = Sine(660, 0.2f);
    clip->SetName("Ding");
    parent = &Engine::SceneObject::Create("Spawner");
    parent->transform().SetPosition({3, 1, 2});
  }
  // Owned here while sources and SFX values refer to it through Ref, so it has to stay alive as
  // long as a test runs frames.
  std::unique_ptr<Engine::AudioClip> clip;
  Engine::SceneObject* parent;
};

TEST(SFX, PlayMakesAFlatInstanceAtTheParentThatRemovesItselfWhenDone) {
  SfxScene s;
  EXPECT_EQ(SFX{}.Play(s.parent), nullptr) << "neither clip nor template";

  Engine::AudioMixerGroup effects;
  SFX sfx{{},
          Engine::Ref<Engine::AudioClip>(s.clip.get()),
          Engine::Ref<Engine::AudioMixerGroup>(&effects)};
  SFXInstance* instance = sfx.Play(s.parent);
  ASSERT_NE(instance, nullptr);
  // Taken while the object is alive, because the raw instance pointer dangles once the object
  // removes itself. The Ref then reads as empty and can be tested.
  const Engine::Ref<Engine::SceneObject> object(instance->sceneObject());
  EXPECT_EQ(object->name(), "SFX_Ding");
  EXPECT_EQ(object->parent(), s.parent);
  EXPECT_EQ(object->transform().position(), glm::vec3(3, 1, 2));
  Engine::AudioSource* source = instance->audioSource.Get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend, 0);
  EXPECT_EQ(source->outputAudioMixerGroup.Get(), &effects);
  EXPECT_TRUE(source->IsPlaying());
  // Six frames are 0.1 s, half way through the clip; ten more make 16 frames, about 0.27 s.
  EXPECT_GT(Peak(s.Run(6)), 0.2f);
  s.Run(10);  // the 0.2 s clip has ended
  EXPECT_FALSE(object) << "removed once its sound finished";

  // Without a parent: at the world origin.
  instance = sfx.Play(nullptr);
  EXPECT_EQ(instance->sceneObject().parent(), nullptr);
  EXPECT_EQ(instance->transform().position(), glm::vec3(0));
  // Deactivated: removed at once (at the end of the frame).
  const Engine::Ref<Engine::SceneObject> second(instance->sceneObject());
  second->SetActive(false);
  s.loop.RunFrame();
  EXPECT_FALSE(second);
}

TEST(SFX, CustomTemplateNamesTheInstanceAfterItsOwnClip) {
  SfxScene s;
  // Without a clip the instance is still made, but it is named SFX_noclip and nothing plays.
  for (bool withClip : {true, false}) {
    auto root = Engine::SceneObject::CreateDetached("Custom");
    auto& source = root->AddComponent<Engine::AudioSource>();
    if (withClip) source.clip = Engine::Ref<Engine::AudioClip>(s.clip.get());
    // With playOnAwake off, a playing source proves that Play started it.
    source.playOnAwake = false;
    // A looping source does not end by itself, so the test decides when the sound stops.
    source.loop = true;
    auto& keep = root->AddComponent<SFXInstance>();
    keep.autoDestroyOnEnd = false;
    // The template takes over the detached object, so the component is looked up again through
    // prefab.root().
    Engine::Template prefab(std::move(root));
    SFX sfx;
    sfx.customPrefab = Engine::Ref<SFXInstance>(prefab.root()->GetComponent<SFXInstance>());
    SFXInstance* instance = sfx.Play(s.parent);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sceneObject().name(), withClip ? "SFX_Ding" : "SFX_noclip");
    EXPECT_EQ(instance->audioSource->IsPlaying(), withClip);
    EXPECT_EQ(instance->transform().position(), glm::vec3(3, 1, 2));
    // autoDestroyOnEnd off: the object stays after its sound stops.
    const Engine::Ref<Engine::SceneObject> object(instance->sceneObject());
    instance->audioSource->Stop();
    s.Run(3);
    EXPECT_TRUE(object);
  }
}

TEST(SFX, APoolableTemplateIsTakenFromItsPoolAndGoesBackWhenItsSoundEnds) {
  SfxScene s;
  auto managerRoot = Engine::SceneObject::CreateDetached("Pools");
  auto& manager = managerRoot->AddComponent<Toolkit::Pooling::PoolsManager>();
  // The container is assigned while the manager is still detached, so it is in place before Attach
  // brings the manager into the scene.
  manager.poolsContainer = Engine::SceneObject::Create("Free", Engine::Ref(*managerRoot));
  Engine::SceneObject::Attach(std::move(managerRoot), {});
  auto root = Engine::SceneObject::CreateDetached("Pooled");
  // This component makes the difference from the other templates: the instance goes back to the
  // pool at its end instead of being destroyed.
  root->AddComponent<Toolkit::Pooling::PooledObject>();
  root->AddComponent<Engine::AudioSource>().playOnAwake = false;
  root->AddComponent<SFXInstance>();
  Engine::Template prefab(std::move(root));
  SFX sfx{Engine::Ref<SFXInstance>(prefab.root()->GetComponent<SFXInstance>()),
          Engine::Ref<Engine::AudioClip>(s.clip.get()),
          {}};

  SFXInstance* first = sfx.Play(s.parent);
  ASSERT_NE(first, nullptr);
  const Engine::Ref<Engine::SceneObject> object(first->sceneObject());
  EXPECT_EQ(object->parent(), s.parent);
  EXPECT_EQ(object->name(), "SFX_Ding");
  EXPECT_TRUE(first->audioSource->IsPlaying());
  s.Run(16);  // the 0.2 s clip has ended
  ASSERT_TRUE(object) << "kept, not destroyed";
  EXPECT_EQ(object->parent(), manager.poolsContainer.Get());
  EXPECT_FALSE(object->activeSelf());
  // Comparing addresses proves reuse: a newly made instance would be a different object.
  EXPECT_EQ(sfx.Play(s.parent), first) << "the same instance plays the next sound";
  EXPECT_TRUE(first->audioSource->IsPlaying());

  // Its parent deactivated under it: it waits there, and goes back once it runs again.
  s.parent->SetActive(false);
  // Long enough for the clip to have ended, yet an instance under an inactive parent does not
  // return itself. It does so in the frames after the parent is active again.
  s.Run(16);
  EXPECT_EQ(object->parent(), s.parent);
  s.parent->SetActive(true);
  s.Run(16);
  EXPECT_EQ(object->parent(), manager.poolsContainer.Get());
}

TEST(SFXInstance, PitchAlongScales) {
  SfxScene s;
  SFXInstance* instance = SFX{{}, Engine::Ref<Engine::AudioClip>(s.clip.get()), {}}.Play(nullptr);
  // The tests expect 1.06 per semitone, not the exact twelfth root of two, so 12 semitones give
  // about 2.012 rather than 2.
  const float semitone = 1.06f;
  // The expected semitones are running totals: 7 steps of majorScale make 12, and the eighth adds
  // 2 more for 14. majorScaleLoop drifts down by 2 for 7 steps and by 4 for 14. Zero or negative
  // counts give 0 semitones, a pitch of 1.
  struct Case {
    std::span<const int32_t> scale;
    int32_t count;
    int semitones;
  } cases[] = {
      {SFXInstance::majorScale, 3, 5},
      {SFXInstance::majorScale, 7, 12},
      {SFXInstance::majorScale, 8, 14},
      {SFXInstance::majorScaleLoop, 7, -2},
      {SFXInstance::majorScaleLoop, 14, -4},
      {SFXInstance::majorScaleMirrored, 14, 0},
      {SFXInstance::majorScaleMirrored, 8, 11},
      {SFXInstance::test, 10, 0},
      {SFXInstance::test, 4, 0},
      {SFXInstance::majorScale, 0, 0},
      {SFXInstance::majorScale, -3, 0},
  };
  for (const Case& c : cases) {
    // The same instance serves all cases, so the pitch has to be set from the count alone and not
    // multiplied onto the previous one.
    instance->RisingPitchShiftingScale(c.scale, c.count);
    EXPECT_EQ(instance->audioSource->pitch, float(std::pow(double(semitone), c.semitones)))
        << c.count << " steps";
  }
  // 1.06 to the fifth power is about 1.338; the refused call below must leave this value.
  instance->RisingPitchShiftingSemiTone(5);
  EXPECT_NEAR(instance->audioSource->pitch, 1.338f, 1e-3f);
  // An empty scale with steps to take is refused and changes nothing.
  Engine::LogCapture log;
  instance->RisingPitchShiftingScale({}, 2);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_NEAR(instance->audioSource->pitch, 1.338f, 1e-3f);
}

}  // namespace
}  // namespace Airturn::Test
