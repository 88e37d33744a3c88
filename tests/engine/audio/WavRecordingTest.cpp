/*
 * Plays half a second of a sine through an audio scene while recording it, then reads the WAV back
 * with libsndfile to check rate, channels, length, level and pitch. The scene sits in an inner
 * block because the file is complete only after its audio system is destroyed. Recording must also
 * be refused without an output and for an unusable path.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <vector>

#include "engine/audio/WavRecording.h"
#include "tests/engine/audio/AudioScene.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

// What a loopback run renders (it takes the capture over) reaches the file whole, once the audio
// system is gone.
TEST(WavRecording, WritesWhatTheRunRendersAndRefusesOtherOutputs) {
  TempDir dir;
  const std::string path = (dir.path() / "run.wav").string();
  {
    AudioScene scene;
    const auto clip = scene.Sine(440, 0.5f, 0.5f);
    ASSERT_TRUE(Engine::RecordToWav(*scene.audio, path, 48000));
    scene.Source(*clip).Play();
    scene.loop.RunFrames(30);
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.channels, 2);
  // 30 / 60 s is 0.5 s, or 24000 frames at 48000 Hz; the tolerance allows 960 either way.
  EXPECT_NEAR(double(info.frames) / 48000, 0.5, 0.02) << "30 frames of 1/60 s";
  EXPECT_GT(Peak(frames), 0.1f);
  EXPECT_NEAR(MeasuredFrequency(frames, 48000), 440, 5);

  Engine::AudioSettings silent;
  silent.output = Engine::AudioOutput::None;
  AudioScene none(silent);
  EXPECT_FALSE(Engine::RecordToWav(*none.audio, path, 48000));
  AudioScene loopback;
  EXPECT_FALSE(Engine::RecordToWav(*loopback.audio, (dir.path() / "no" / "x.wav").string(), 48000))
      << "a folder that does not exist";
}

}  // namespace
}  // namespace Airturn::Test
