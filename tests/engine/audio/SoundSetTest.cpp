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
  auto play = [&](const char* name, const char* parameter) {
    const auto clip = Engine::Assets::Load<Engine::AudioClip>(std::string("sounds/") + name);
    ASSERT_TRUE(clip) << clip.error;
    EXPECT_GT(clip->length(), 0.02f) << name;
    auto& source = scene.Source(*clip);
    source.outputAudioMixerGroup = mixer->FindParameter(parameter)->group;
    sources.push_back(&source);
  };
  for (const char* name : effects) play(name, "SFXVolume");
  // The ride's loops and both music loops, as in a crossfade between menu and run.
  play("RollLoop", "SFXVolume");
  play("WhooshLoop", "SFXVolume");
  play("MusicLoop", "MusicVolume");
  play("MenuLoop", "MusicVolume");
  ASSERT_EQ(sources.size(), 11u);
  const std::size_t firstLoop = 7;
  for (std::size_t i = firstLoop; i < sources.size(); ++i) sources[i]->loop = true;

  // Each on its own is heard; then all together, the mix never passes full scale.
  for (Engine::AudioSource* s : sources) {
    s->Play();
    EXPECT_GT(Peak(scene.Run(6)), 0.05f) << s->clip->name();
    s->Stop();
  }
  for (Engine::AudioSource* s : sources) s->Play();
  const auto mix = scene.Run(90);
  EXPECT_GT(Peak(mix), 0.3f);
  EXPECT_LE(Peak(mix), 1.0f);
  for (std::size_t i = 0; i < sources.size(); ++i)
    EXPECT_EQ(sources[i]->IsPlaying(), i >= firstLoop) << "one-shots end, loops go on";
  Engine::Assets::UnloadAll();
}

// The sum of squares of a clip's samples: how much sound it carries.
double Energy(const Engine::AudioClip& clip) {
  double sum = 0;
  for (const int16_t s : clip.pcm().samples) sum += double(s) * s;
  return sum;
}

TEST(GameSoundSet, ACrashIsHeavierThanALanding) {
  Engine::RegisterCoreTypes();
  Engine::RegisterAudioTypes();
  ASSERT_TRUE(Engine::Assets::SetRoot(SourceDir() / "assets"));
  const auto crash = Engine::Assets::Load<Engine::AudioClip>("sounds/Crash");
  const auto land = Engine::Assets::Load<Engine::AudioClip>("sounds/Land");
  ASSERT_TRUE(crash && land);
  EXPECT_GT(crash->length(), land->length() * 2);
  EXPECT_GT(Energy(*crash), Energy(*land) * 3);
  Engine::Assets::UnloadAll();
}

}  // namespace
}  // namespace Airturn::Test
