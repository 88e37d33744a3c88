#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/audio/AudioScene.h"
#include "toolkit/audio/AudioManager.h"

namespace Airturn::Test {
namespace {

using Engine::AudioSource;

// A scene with a mixer of two exposed groups, the manager and three music sources.
struct MusicScene : AudioScene {
  MusicScene() {
    mixer.groups = {Engine::Ref<Engine::AudioMixerGroup>(&music),
                    Engine::Ref<Engine::AudioMixerGroup>(&sfx)};
    mixer.exposedParameters = {{"MusicVol", Engine::Ref<Engine::AudioMixerGroup>(&music)},
                               {"SfxVol", Engine::Ref<Engine::AudioMixerGroup>(&sfx)}};
    manager = &Engine::SceneObject::Create("Audio").AddComponent<Toolkit::AudioManager>();
    manager->mixer = Engine::Ref<Engine::AudioMixer>(&mixer);
    manager->listener = listener;
    manager->musicVolumeParamName = "MusicVol";
    manager->sfxVolumeParamName = "SfxVol";
    clip = Sine(220, 10);
    for (auto*& s : songs) {
      s = &Source(*clip);
      s->loop = true;
    }
  }
  float Param(const char* name) {
    float db = 1234;
    EXPECT_TRUE(mixer.GetFloat(name, db));
    return db;
  }

  Engine::AudioMixerGroup music, sfx;
  Engine::AudioMixer mixer;
  Toolkit::AudioManager* manager;
  std::unique_ptr<Engine::AudioClip> clip;
  AudioSource* songs[3];
};

TEST(AudioManager, SwitchesSetExposedParametersAndTheListener) {
  MusicScene s;
  s.manager->SetSFXEnabled(false);
  EXPECT_EQ(s.Param("SfxVol"), -100);
  EXPECT_EQ(s.Param("MusicVol"), 0) << "untouched (authored 0 dB)";
  s.manager->SetSFXEnabled(true);
  EXPECT_EQ(s.Param("SfxVol"), 0);
  s.manager->SetMusicEnabled(false);
  EXPECT_EQ(s.Param("MusicVol"), -100);

  s.manager->Setup(false, false, true);
  EXPECT_FALSE(s.listener->enabled());
  EXPECT_EQ(s.Param("MusicVol"), 0);
  EXPECT_EQ(s.Param("SfxVol"), -100);
  s.manager->Setup(true, true, false);
  EXPECT_TRUE(s.listener->enabled());
  EXPECT_EQ(s.Param("SfxVol"), 0);
  EXPECT_EQ(s.Param("MusicVol"), -100);

  // Heard through the group: music muted is silence, unmuted is sound.
  s.songs[0]->outputAudioMixerGroup = Engine::Ref<Engine::AudioMixerGroup>(&s.music);
  s.manager->PlayMusic(s.songs[0]);
  s.Run(1);
  EXPECT_EQ(Peak(s.Run(3)), 0.0f);
  s.manager->SetMusicEnabled(true);
  s.Run(1);
  EXPECT_GT(Peak(s.Run(3)), 0.1f);

  // Without a listener the master switch does nothing, and nothing fails.
  s.manager->listener = {};
  s.manager->SetMasterEnabled(false);
  EXPECT_TRUE(s.listener->enabled());
}

TEST(AudioManager, CrossFadeAtSixtyFramesPerSecond) {
  MusicScene s;
  AudioSource& oldSong = *s.songs[0];
  AudioSource& newSong = *s.songs[1];
  s.manager->PlayMusic(oldSong);
  s.loop.RunFrame();
  s.manager->CrossFadeMusic(newSong, 1.0f);
  EXPECT_EQ(s.manager->currentMusicSource.Get(), &newSong) << "current at once";
  EXPECT_TRUE(newSong.IsPlaying());
  EXPECT_EQ(oldSong.volume, 1.0f);
  EXPECT_EQ(newSong.volume, 0.0f);

  // Each frame's end adds the frame time; the outgoing source stops on the first step at which the
  // elapsed time reaches the duration.
  float elapsed = 0;
  int steps = 0;
  float lastIncoming = 0;
  while (oldSong.IsPlaying() && steps < 120) {
    lastIncoming = newSong.volume;
    EXPECT_NEAR(oldSong.volume + newSong.volume, 1.0f, 1e-5f);
    s.loop.RunFrame();
    elapsed += Engine::Time::deltaTime();
    ++steps;
    if (elapsed < 1.0f) {
      EXPECT_TRUE(oldSong.IsPlaying()) << "step " << steps;
      EXPECT_NEAR(newSong.volume, elapsed, 1e-5f);
    }
  }
  EXPECT_GE(elapsed, 1.0f);
  EXPECT_LT(elapsed - Engine::Time::deltaTime(), 1.0f);
  EXPECT_GE(steps, 59);
  EXPECT_LE(steps, 61);
  EXPECT_LT(lastIncoming, 1.0f);
  EXPECT_GT(lastIncoming, 0.95f);
  EXPECT_EQ(newSong.volume, lastIncoming) << "the completing step sets no volume";
  EXPECT_TRUE(newSong.IsPlaying());
  EXPECT_EQ(s.manager->crossFadeCoroutine, 0u);
}

TEST(AudioManager, FadeCutShortByAnotherFadeOrByPlayMusic) {
  MusicScene s;
  AudioSource& a = *s.songs[0];
  AudioSource& b = *s.songs[1];
  AudioSource& c = *s.songs[2];
  s.manager->PlayMusic(a);
  s.manager->CrossFadeMusic(b, 1.0f);
  s.loop.RunFrames(30);
  const float aVolume = a.volume;
  // The second fade starts from the first one's incoming source; the first's outgoing source is
  // left where the cut fade left it.
  s.manager->CrossFadeMusic(c, 0.5f);
  EXPECT_EQ(s.manager->currentMusicSource.Get(), &c);
  EXPECT_NEAR(b.volume, 1.0f, 1e-6f) << "b now fades out from the top";
  s.loop.RunFrames(40);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(a.volume, aVolume);
  EXPECT_TRUE(c.IsPlaying());

  // PlayMusic while a fade runs: the fade stops, its incoming (current) source stops.
  s.manager->CrossFadeMusic(b, 1.0f);
  s.loop.RunFrames(10);
  s.manager->PlayMusic(a);
  EXPECT_EQ(s.manager->crossFadeCoroutine, 0u);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(a.volume, 1.0f);
  const float cVolume = c.volume;
  s.loop.RunFrames(80);
  EXPECT_EQ(c.volume, cVolume) << "the stopped fade moves nothing";
  EXPECT_EQ(a.volume, 1.0f);
}

TEST(AudioManager, ZeroDurationStopsThePreviousAtOnceAndStopCurrentMusic) {
  MusicScene s;
  AudioSource& a = *s.songs[0];
  AudioSource& b = *s.songs[1];
  s.manager->PlayMusic(a);
  a.volume = 0.7f;
  b.volume = 0.3f;
  s.manager->CrossFadeMusic(b, 0);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(a.volume, 0.7f);
  EXPECT_EQ(b.volume, 0.3f);
  EXPECT_EQ(s.manager->crossFadeCoroutine, 0u) << "a fade that ended at once is not kept";

  // From silence: a fade with no current source only fades in.
  s.manager->StopCurrentMusic();
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_FALSE(s.manager->currentMusicSource);
  s.manager->CrossFadeMusic(a, 0.5f);
  s.loop.RunFrames(15);
  EXPECT_NEAR(a.volume, 0.5f, 0.02f);
  s.manager->StopCrossFade();
  s.loop.RunFrames(15);
  EXPECT_NEAR(a.volume, 0.5f, 0.02f) << "volumes stay where they are";
  EXPECT_TRUE(a.IsPlaying());
}

}  // namespace
}  // namespace Airturn::Test
