/*
 * Checks playback, mixing and voice handling by running a loopback audio system frame by frame and
 * looking at the samples it renders. A typical test builds an AudioScene, makes a sine clip, puts
 * it on a source, starts it and calls Run, whose returned samples go to Peak or MeasuredFrequency.
 * Run steps the loop at 60 frames a second and drops earlier samples first, so a bare Run(1) lets
 * a change settle before the frames that are measured. Expected times are therefore frame counts
 * divided by 60.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioScene.h"

namespace Airturn::Test {
namespace {

using Engine::AudioOutput;

TEST(AudioSystem, PlayedClipIsHeardAndSilencedByListenerOrGroup) {
  AudioScene scene;
  ASSERT_EQ(scene.audio->output(), AudioOutput::Loopback);
  auto clip = scene.Sine(440, 2.0f);
  auto& source = scene.Source(*clip);
  source.loop = true;
  source.Play();
  EXPECT_GT(Peak(scene.Run(10)), 0.2f);

  // Listener disabled: silence (after OpenAL's short gain ramp); enabled again: heard.
  scene.listener->SetEnabled(false);
  scene.Run(1);
  // Run clears the kept samples first, so the ramp frame above is not part of this peak.
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f);
  scene.listener->SetEnabled(true);
  EXPECT_GT(Peak(scene.Run(3)), 0.2f);

  // Routed to a group under a master group: either at -100 dB silences it.
  Engine::AudioMixerGroup master, effects;
  effects.parent = Engine::Ref<Engine::AudioMixerGroup>(&master);
  source.outputAudioMixerGroup = Engine::Ref<Engine::AudioMixerGroup>(&effects);
  scene.audio->SetGroupVolume(effects, -100);
  scene.Run(1);  // the change reaches the output at the end of the frame
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f);
  // The child group goes back to 0 dB before the master is muted, so the silence that follows can
  // come from the parent alone.
  scene.audio->SetGroupVolume(effects, 0);
  scene.audio->SetGroupVolume(master, -100);
  scene.Run(1);
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f);
  scene.audio->SetGroupVolume(master, -6);
  scene.Run(1);
  const float halfish = Peak(scene.Run(3));
  scene.audio->SetGroupVolume(master, 0);
  scene.Run(1);
  // Volumes are amplitude decibels: -6 dB is 10^(-0.3), about 0.501, so the first peak must be
  // close to half of the second.
  EXPECT_NEAR(halfish / Peak(scene.Run(3)), std::pow(10.0f, -6 / 20.0f), 0.02f);
}

TEST(AudioSystem, NoListenerIsSilence) {
  AudioScene scene;
  // After this scene.listener points at a destroyed component and must not be used.
  Engine::DestroyImmediate(scene.listener->sceneObject());
  auto clip = scene.Sine(440, 1.0f);
  scene.Source(*clip).Play();
  EXPECT_EQ(Peak(scene.Run(5)), 0.0f);
}

TEST(AudioSystem, PitchOfFiveSemitonesIsMeasuredWithinOnePercent) {
  AudioScene scene;
  auto clip = scene.Sine(440, 2.0f);
  auto& source = scene.Source(*clip);
  // 1.06^5 is about 1.338, which lifts 440 Hz to about 588.8 Hz.
  source.pitch = std::pow(1.06f, 5);
  source.Play();
  const auto out = scene.Run(60);
  const double expected = 440.0 * std::pow(1.06, 5);
  EXPECT_NEAR(MeasuredFrequency(out, 48000) / expected, 1.0, 0.01);
  // The clip plays faster too: it ends before its 2 s.
  scene.Run(30);
  // The 2 s clip lasts 2 / 1.338, about 1.495 s, and 60 + 30 frames are 1.5 s, so the end is
  // passed by less than one frame.
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSystem, OneShotEndsAndFreesItsVoiceWhileLoopsGoOn) {
  AudioScene scene;
  auto clip = scene.Sine(440, 0.25f);
  auto& once = scene.Source(*clip);
  auto& looping = scene.Source(*clip);
  looping.loop = true;
  once.Play();
  looping.Play();
  // Both voices are counted before a frame has run, so Play itself takes the voice.
  EXPECT_EQ(scene.audio->voicesInUse(), 2);
  scene.Run(14);  // 0.233 s
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_GT(once.time(), 0.2f);
  // The 0.25 s clip is 15 frames long; 14 + 3 frames make 0.283 s, which is past its end.
  scene.Run(3);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_EQ(scene.audio->voicesInUse(), 1);
  EXPECT_GT(Peak(scene.Run(30)), 0.2f);
}

TEST(AudioSystem, StopPauseAndDisable) {
  AudioScene scene;
  auto clip = scene.Sine(440, 2.0f);
  auto& source = scene.Source(*clip);
  source.Play();
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Peak(scene.Run(3)), 0.2f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f);
  source.Play();
  // Deactivating the object must free the voice at once, as no frame runs before the count is
  // read.
  source.sceneObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(scene.audio->voicesInUse(), 0);
  // Play on creation: waking the object again starts it.
  source.playOnAwake = true;
  source.sceneObject().SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystem, ApplicationPauseAndFocusHoldTheSound) {
  AudioScene scene;
  auto clip = scene.Sine(440, 1.0f);
  auto& source = scene.Source(*clip);
  source.Play();
  scene.Run(6);
  const float before = source.time();
  scene.loop.SendApplicationPause(true);
  // The pause lasts 60 frames, or 1 s, as long as the clip itself. If the sound's clock ran on,
  // the source would have ended by now.
  EXPECT_EQ(Peak(scene.Run(60)), 0.0f);
  EXPECT_TRUE(source.IsPlaying()) << "a paused application keeps its sounds";
  EXPECT_NEAR(source.time(), before, 1e-3);
  // Focus is taken away before the pause is lifted, so the two holds overlap and lifting one must
  // not release the other.
  scene.loop.SendApplicationFocus(false);
  scene.loop.SendApplicationPause(false);
  EXPECT_EQ(Peak(scene.Run(3)), 0.0f) << "still out of focus";
  scene.loop.SendApplicationFocus(true);
  EXPECT_GT(Peak(scene.Run(3)), 0.2f);
  EXPECT_GT(source.time(), before);
}

TEST(AudioSystem, FullPoolStealsTheOldestOneShot) {
  Engine::LogCapture log;
  Engine::AudioSettings three;
  // The loop, first and second fill the three voices, so third can start only by taking one from a
  // one-shot.
  three.voices = 3;
  AudioScene scene(three);
  auto clip = scene.Sine(440, 2.0f);
  auto& oldLoop = scene.Source(*clip);
  oldLoop.loop = true;
  auto& first = scene.Source(*clip);
  auto& second = scene.Source(*clip);
  auto& third = scene.Source(*clip);
  oldLoop.Play();
  first.Play();
  second.Play();
  third.Play();  // the loop is older but is never stolen
  EXPECT_TRUE(oldLoop.IsPlaying());
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(third.IsPlaying());
  // Replaying a source keeps its voice.
  third.Play();
  // Had the replay asked for another voice, second would have lost its own, being the oldest
  // one-shot left.
  EXPECT_TRUE(second.IsPlaying());
  // When every voice loops, a new sound does not start, and that is said once.
  second.loop = third.loop = true;
  first.Play();
  first.Play();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_EQ(log.CountContaining("voices play loops"), 1u);
}

TEST(AudioSystem, FailingDeviceIsLoggedOnceAndTheRunGoesOnSilently) {
  Engine::LogCapture log;
  Engine::AudioSettings missing;
  missing.output = AudioOutput::Device;
  missing.device = "no such device";
  AudioScene scene(missing);
  // A device that cannot be opened leaves the system without output instead of stopping the loop.
  EXPECT_EQ(scene.audio->output(), AudioOutput::None);
  EXPECT_EQ(log.CountContaining("no such device"), 1u);
  auto clip = scene.Sine(440, 0.5f);
  auto& source = scene.Source(*clip);
  source.pitch = 2;
  source.Play();
  scene.Run(14);  // 0.233 s at double speed: not yet at the end of the 0.5 s clip
  EXPECT_TRUE(source.IsPlaying());
  // At double speed the 0.5 s clip lasts 0.25 s, or 15 frames, and this makes 16.
  scene.Run(2);
  EXPECT_FALSE(source.IsPlaying()) << "silent voices keep time";
  EXPECT_EQ(log.CountContaining("no such device"), 1u);
}

TEST(AudioSystem, SpatialSourceFarAwayIsQuieterAndPanned) {
  AudioScene scene;
  auto clip = scene.Sine(440, 2.0f);
  auto& flat = scene.Source(*clip);
  flat.Play();
  const auto near = scene.Run(6);
  // The flat source is stopped so that the later peaks hold the spatial one alone.
  flat.Stop();
  auto& spatial = scene.Source(*clip);
  spatial.spatialBlend = 1;
  spatial.transform().SetPosition({8, 0, 0});  // to the listener's right
  spatial.Play();
  scene.Run(1);
  const auto far = scene.Run(6);
  float left = 0, right = 0;
  // Frames are interleaved, left at even and right at odd indices.
  for (std::size_t i = 0; i + 1 < far.size(); i += 2) {
    left = std::max(left, std::abs(far[i]));
    right = std::max(right, std::abs(far[i + 1]));
  }
  EXPECT_LT(Peak(far), Peak(near) * 0.5f);
  EXPECT_GT(right, left * 2);
}

TEST(AudioSystem, MixerParametersAreSetAndReadByName) {
  AudioScene scene;
  Engine::AudioMixerGroup music;
  music.volume = -3;
  Engine::AudioMixer mixer;
  mixer.groups.emplace_back(&music);
  mixer.exposedParameters.push_back({"MusicVolume", Engine::Ref<Engine::AudioMixerGroup>(&music)});
  float db = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -3) << "the authored volume until set";
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -100));
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -100);
  // The gain is exactly zero here, not the 0.00001 that -100 dB works out to.
  EXPECT_EQ(scene.audio->GroupGain(&music), 0.0f);
  EXPECT_FALSE(mixer.SetFloat("Missing", 0));
  EXPECT_FALSE(mixer.GetFloat("Missing", db));
  // NaN is refused even though the parameter exists.
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
  // A second loop starts from the authored volumes.
  {
    // The -100 set above belongs to the first scene's audio system and is not written into the
    // group, so a new system reads -3 again.
    AudioScene other;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -3);
  }
}

}  // namespace
}  // namespace Airturn::Test
