/*
 * Loads the game's authored mixer and sounds and checks their levels: each is audible alone, and
 * all together stay within full scale. Sources are collected first, effects before music, then
 * played one by one and finally at once.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "tests/engine/audio/AudioScene.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

// The game's own sounds, as authored in assets/sounds.
TEST(GameSoundSet, AllAtOnceStayWithinFullScale) {
  Engine::RegisterCoreTypes();
  Engine::RegisterAudioTypes();
  ASSERT_TRUE(Engine::Assets::SetRoot(SourceDir() / "assets"));
  const auto mixer = Engine::Assets::Load<Engine::AudioMixer>("sounds/GameMixer");
  ASSERT_TRUE(mixer) << mixer.error;
  AudioScene scene;
  const char* effects[] = {"CoinWon", "CoinCounter", "Land", "LandTrick", "Crash", "Win", "Button"};
  std::vector<Engine::AudioSource*> sources;
  // Only prepares a source and does not start it. A failed ASSERT here leaves just the lambda, so
  // the count of sources checked below is what stops the test.
  auto play = [&](const char* name, const char* parameter) {
    const auto clip = Engine::Assets::Load<Engine::AudioClip>(std::string("sounds/") + name);
    ASSERT_TRUE(clip) << clip.error;
    EXPECT_GT(clip->length(), 0.02f) << name;
    auto& source = scene.Source(*clip);
    source.outputAudioMixerGroup = mixer->FindParameter(parameter)->group;
    sources.push_back(&source);
  };
  for (const char* name : effects) play(name, "SFXVolume");
  play("MusicLoop", "MusicVolume");
  ASSERT_EQ(sources.size(), 8u);
  // The music was added last, so back() is the loop.
  sources.back()->loop = true;

  // Each on its own is heard; then all together, the mix never passes full scale.
  for (Engine::AudioSource* s : sources) {
    s->Play();
    EXPECT_GT(Peak(scene.Run(6)), 0.05f) << s->clip->name();
    s->Stop();
  }
  for (Engine::AudioSource* s : sources) s->Play();
  // These 90 frames are 1.5 s, which every one-shot must fit into to have ended below.
  const auto mix = scene.Run(90);
  EXPECT_GT(Peak(mix), 0.3f);
  EXPECT_LE(Peak(mix), 1.0f);
  // The bound leaves out the last source, which loops.
  for (std::size_t i = 0; i + 1 < sources.size(); ++i)
    EXPECT_FALSE(sources[i]->IsPlaying()) << "one-shots end";
  EXPECT_TRUE(sources.back()->IsPlaying());
  Engine::Assets::UnloadAll();
}

}  // namespace
}  // namespace Airturn::Test
