/*
 * Renders small recipes and measures the samples they give, then checks that faulty recipes are
 * refused with the path of the member at fault. Render turns a recipe into samples and reports a
 * failure; PeakOf, the mean and MeasuredFrequency then judge level, offset and pitch. Time windows
 * keep clear of fades and note edges, so a change to an envelope or length here means moving its
 * windows too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SynthRecipe.h"
#include "tests/engine/audio/AudioScene.h"

namespace Airturn::Test {
namespace {

// The pitches are equal temperament from A4 = 440 Hz, so C#4 and Db4 are the same. Refused are H,
// a lower-case letter, a missing or two-digit octave, and A9, while B8 still passes.
TEST(SynthRecipe, NoteNames) {
  struct Case {
    const char* name;
    float hz;  // 0: refused
  } cases[] = {{"A4", 440},       {"A5", 880},       {"C4", 261.626f}, {"C#4", 277.183f},
               {"Db4", 277.183f}, {"Bb3", 233.082f}, {"C0", 16.352f},  {"B8", 7902.13f},
               {"H4", 0},         {"A9", 0},         {"A", 0},         {"a4", 0},
               {"A#", 0},         {"A44", 0},        {"", 0}};
  for (const Case& c : cases) {
    const auto f = Engine::NoteFrequency(c.name);
    if (c.hz == 0) {
      EXPECT_FALSE(f) << c.name;
    } else {
      ASSERT_TRUE(f) << c.name;
      EXPECT_NEAR(*f, c.hz, 0.01f) << c.name;
    }
  }
}

Engine::Pcm Render(const Engine::SynthRecipe& r) {
  Engine::Pcm pcm;
  const Engine::Status made = Engine::RenderRecipe(r, pcm);
  EXPECT_TRUE(made) << made.member << ": " << made.error;
  return pcm;
}

// Loudest sample between two times in seconds, taking the samples as mono. The window is clipped
// to the end of the sound, so one lying wholly past it gives 0, the same as silence.
float PeakOf(const Engine::Pcm& pcm, double from, double to) {
  float p = 0;
  for (std::size_t i = std::size_t(from * pcm.sampleRate);
       i < std::size_t(to * pcm.sampleRate) && i < pcm.samples.size(); ++i)
    p = std::max(p, std::abs(pcm.samples[i] / 32767.0f));
  return p;
}

// A pulse of any duty is centred on zero and peaks at its gain.
TEST(SynthRecipe, PulsesCarryNoOffset) {
  // A pulse swinging between +0.5 and -0.5 at duty 0.1 would average 0.05 - 0.45 = -0.4, far
  // outside the tolerance. Only at duty 0.5 would it be centred by itself.
  for (const float duty : {0.1f, 0.25f, 0.5f, 0.8f}) {
    Engine::SynthRecipe r;
    Engine::SynthVoice v;
    v.waveform = Engine::Waveform::Square;
    v.frequency = 300;  // 160 whole cycles at 48 kHz
    v.duty = duty;
    v.length = 0.5f;
    v.gain = 0.5f;
    v.attack = v.release = 0.001f;
    // No decay and full sustain hold the level at the gain between the two short fades, which the
    // window from 0.1 to 0.4 s leaves out.
    v.decay = 0;
    v.sustain = 1;
    r.voices = {v};
    const Engine::Pcm pcm = Render(r);
    double sum = 0;
    for (int16_t s : pcm.samples) sum += s / 32767.0;
    EXPECT_NEAR(sum / double(pcm.samples.size()), 0, 0.002) << duty;
    EXPECT_NEAR(PeakOf(pcm, 0.1, 0.4), 0.5f, 0.03f) << duty;
  }
}

TEST(SynthRecipe, EnvelopeSequenceAndLoopShapeTheSound) {
  // The level climbs to 0.8 at 0.2 s, falls to 0.8 * 0.5 = 0.4 by 0.4 s, holds until 0.8 s and
  // fades out by 1 s. The release lies inside the voice's length, hence exactly 8000 samples.
  Engine::SynthRecipe r;
  r.sampleRate = 8000;
  Engine::SynthVoice v;
  v.waveform = Engine::Waveform::Triangle;
  v.frequency = 200;
  v.length = 1;
  v.gain = 0.8f;
  v.attack = 0.2f;
  v.decay = 0.2f;
  v.sustain = 0.5f;
  v.release = 0.2f;
  r.voices = {v};
  const Engine::Pcm adsr = Render(r);
  EXPECT_EQ(adsr.samples.size(), 8000u);
  EXPECT_LT(PeakOf(adsr, 0, 0.05), 0.25f);             // rising
  EXPECT_NEAR(PeakOf(adsr, 0.15, 0.25), 0.8f, 0.03f);  // the peak
  EXPECT_NEAR(PeakOf(adsr, 0.5, 0.7), 0.4f, 0.03f);    // sustained at half
  EXPECT_LT(PeakOf(adsr, 0.97, 1.0), 0.06f);           // released

  // Notes follow one another; a rest is silent.
  v = {};
  // The length applies to each step, the rest included: 3 * 0.25 = 0.75 s, with the rest from 0.25
  // to 0.5 s.
  v.notes = "A4 - A5";
  v.length = 0.25f;
  r.voices = {v};
  const Engine::Pcm seq = Render(r);
  EXPECT_NEAR(seq.seconds(), 0.75, 1e-3);
  EXPECT_EQ(PeakOf(seq, 0.26, 0.49), 0.0f);
  // Measures the pitch of one stretch of the sequence, which must hold a single note. The samples
  // stay unscaled, as only their sign matters for zero crossings; the 8000 has to match the
  // recipe's sample rate.
  auto part = [&](double from, double to) {
    Engine::Pcm p = seq;
    p.samples.assign(seq.samples.begin() + std::ptrdiff_t(from * 8000),
                     seq.samples.begin() + std::ptrdiff_t(to * 8000));
    std::vector<float> stereo;
    for (int16_t s : p.samples) stereo.insert(stereo.end(), {float(s), float(s)});
    return MeasuredFrequency(stereo, 8000);
  };
  EXPECT_NEAR(part(0.02, 0.23), 440, 10);
  EXPECT_NEAR(part(0.52, 0.73), 880, 20);

  // A looping clip gets back what sounds past its end at its start.
  v = {};
  // The voice ends at 0.6 s in a clip of 0.5 s, so the last 0.1 s is what a loop carries round to
  // the start.
  v.start = 0.4f;
  v.length = 0.2f;
  v.release = 0.0f;
  r.voices = {v};
  r.length = 0.5f;
  r.loop = false;
  EXPECT_EQ(PeakOf(Render(r), 0, 0.09), 0.0f);
  r.loop = true;
  EXPECT_GT(PeakOf(Render(r), 0, 0.09), 0.4f);
}

TEST(SynthRecipe, RecipeFaults) {
  // Each change spoils one thing in a recipe with a single default voice. The paths are relative
  // to the recipe; a clip asset reports them below /synth.
  struct Case {
    const char* member;
    void (*change)(Engine::SynthRecipe&);
  } cases[] = {
      {"/sampleRate", [](Engine::SynthRecipe& r) { r.sampleRate = 4000; }},
      {"/length", [](Engine::SynthRecipe& r) { r.length = 31; }},
      {"/voices", [](Engine::SynthRecipe& r) { r.voices.resize(65); }},
      {"/voices/0/length", [](Engine::SynthRecipe& r) { r.voices[0].length = 0; }},
      {"/voices/0/length", [](Engine::SynthRecipe& r) { r.voices[0].start = 29.9f; }},
      {"/voices/0/frequencyEnd", [](Engine::SynthRecipe& r) { r.voices[0].frequencyEnd = 30000; }},
      {"/voices/0/frequencyEnd",
       [](Engine::SynthRecipe& r) { r.voices[0].notes = "C4", r.voices[0].frequencyEnd = 100; }},
      {"/voices/0/duty", [](Engine::SynthRecipe& r) { r.voices[0].duty = 1; }},
      {"/voices/0/sustain", [](Engine::SynthRecipe& r) { r.voices[0].sustain = std::nanf(""); }},
      {"/voices/0/notes",
       [](Engine::SynthRecipe& r) {
         // Short notes keep the 513 of them to 5.13 s in all, so it is their number that is
         // refused and not the total length.
         r.voices[0].length = 0.01f;
         for (int i = 0; i < 513; ++i) r.voices[0].notes += "C4 ";
       }},
  };
  for (const Case& c : cases) {
    Engine::SynthRecipe r;
    r.voices.resize(1);
    c.change(r);
    const Engine::Status checked = Engine::CheckRecipe(r);
    ASSERT_FALSE(checked) << c.member;
    EXPECT_EQ(checked.member, c.member) << checked.error;
  }
  // Noise needs no frequency.
  Engine::SynthRecipe noise;
  noise.voices.resize(1);
  noise.voices[0].waveform = Engine::Waveform::Noise;
  noise.voices[0].frequency = 0;
  EXPECT_TRUE(Engine::CheckRecipe(noise));
}

}  // namespace
}  // namespace Airturn::Test
