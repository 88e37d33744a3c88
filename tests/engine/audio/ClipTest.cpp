/*
 * Checks how sound files and synthesis recipes become clips, and how faults in them are reported.
 * The ClipDecoder tests hand bytes straight to DecodeClip; the ClipAssets tests write JSON and
 * sound files below a temporary asset root and load them through Assets. Encode supplies the sound
 * files for both, so the expected pitch, rate and length come from its arguments. Assets is shared
 * by the whole process, so the fixture unloads it after each test, and the tests that rewrite a
 * file under the same name unload before loading it again.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ClipDecoder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "tests/engine/audio/AudioScene.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

// A file encoded by libsndfile into memory: `format` is SF_FORMAT_WAV | SF_FORMAT_PCM_16 or
// SF_FORMAT_OGG | SF_FORMAT_VORBIS; a mono sine of `hz` for `seconds` at 44.1 kHz.
std::vector<std::byte> Encode(int format, float hz, float seconds) {
  // Stands in for a file: the bytes written so far and the position of the next read or write. The
  // callbacks below get it back as their void pointer, so it must outlive the open SNDFILE.
  struct Writer {
    std::vector<std::byte> bytes;
    sf_count_t at = 0;
  } writer;
  // The callbacks stand in the order SF_VIRTUAL_IO declares them: length, seek, read, write, tell.
  // They capture nothing, which is what lets them convert to plain C function pointers.
  SF_VIRTUAL_IO io{[](void* u) { return sf_count_t(static_cast<Writer*>(u)->bytes.size()); },
                   [](sf_count_t off, int whence, void* u) {
                     auto* w = static_cast<Writer*>(u);
                     // The position is stored without a range check; it may end up past the last
                     // byte, where a read gives nothing and a write first grows the buffer.
                     w->at = whence == SEEK_SET   ? off
                             : whence == SEEK_CUR ? w->at + off
                                                  : sf_count_t(w->bytes.size()) + off;
                     return w->at;
                   },
                   [](void* out, sf_count_t n, void* u) {
                     auto* w = static_cast<Writer*>(u);
                     // Reads stop at the end of the bytes: with 100 bytes and the position at 90,
                     // a request for 20 gives 10. From a position past the end the difference is
                     // negative, and the max turns it into 0.
                     const sf_count_t k = std::max<sf_count_t>(
                         0, std::min<sf_count_t>(n, sf_count_t(w->bytes.size()) - w->at));
                     std::memcpy(out, w->bytes.data() + w->at, std::size_t(k));
                     w->at += k;
                     return k;
                   },
                   [](const void* in, sf_count_t n, void* u) {
                     auto* w = static_cast<Writer*>(u);
                     // Grows only when the write reaches past the end, so a write after seeking
                     // back, as for a header whose sizes are known only later, replaces bytes in
                     // place. With 100 bytes and the position at 98, writing 4 makes 102.
                     if (w->bytes.size() < std::size_t(w->at + n))
                       w->bytes.resize(std::size_t(w->at + n));
                     std::memcpy(w->bytes.data() + w->at, in, std::size_t(n));
                     w->at += n;
                     return n;
                   },
                   [](void* u) { return static_cast<Writer*>(u)->at; }};
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = format;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &writer);
  EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
  // With one channel a frame is one sample, so this size also serves as the frame count below: 0.5
  // seconds gives 22050.
  std::vector<float> samples(std::size_t(seconds * 44100));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * 3.14159265f * hz * i / 44100);
  sf_writef_float(sf, samples.data(), sf_count_t(samples.size()));
  // Closing flushes what the encoder still holds and completes the header, so the bytes may be
  // taken only after this call.
  sf_close(sf);
  return writer.bytes;
}

// Doubles each mono sample into a left and right pair, because MeasuredFrequency steps through
// interleaved stereo and would skip every second sample of a mono buffer. Dividing by 32768 maps
// the lowest int16 value to exactly -1.
std::vector<float> ToStereoFloat(const Engine::Pcm& pcm) {
  std::vector<float> out;
  for (int16_t s : pcm.samples) out.insert(out.end(), {s / 32768.0f, s / 32768.0f});
  return out;
}

// Vorbis is lossy, so the sound is judged by its length and pitch rather than by comparing
// samples. Half a second at 1000 Hz has about 500 rising zero crossings to measure from.
TEST(ClipDecoder, WavAndOggDecodeToTheirSound) {
  for (int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS}) {
    SCOPED_TRACE(format);
    Engine::Pcm pcm;
    ASSERT_TRUE(Engine::DecodeClip(Encode(format, 1000, 0.5f), pcm));
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_NEAR(pcm.seconds(), 0.5, 0.01);
    EXPECT_NEAR(MeasuredFrequency(ToStereoFloat(pcm), 44100), 1000, 5);
  }
}

TEST(ClipDecoder, BrokenFilesFailWithAReason) {
  const auto wav = Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 440, 0.2f);
  const auto ogg = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 440, 0.2f);
  // Takes its bytes by value, so the caller's encoding stays whole for the next case. The length
  // must be below the file's size, since resize would otherwise pad with zero bytes instead of
  // cutting.
  auto cut = [](std::vector<std::byte> b, std::size_t n) { return b.resize(n), b; };
  auto flip = [](std::vector<std::byte> b, std::size_t from) {
    // Changes every seventh byte; XOR with a nonzero value alters each byte it touches. From
    // offset 0 that includes the first byte of the "OggS" mark that opens the stream.
    for (std::size_t i = from; i < b.size(); i += 7) b[i] = std::byte(uint8_t(b[i]) ^ 0x5a);
    return b;
  };
  // A well-formed file that libsndfile itself wrote, so its refusal has to come from its format
  // and not from damage.
  std::vector<std::byte> aiff = Encode(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 440, 0.1f);
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {std::byte('h'), std::byte('i')}},
      {"header only", cut(wav, 30)},
      {"ogg cut in its first header", cut(ogg, 60)},
      {"ogg cut in its setup header", cut(ogg, 1000)},
      {"ogg scrambled", flip(ogg, 0)},
      {"another format", aiff},
  };
  for (const Case& c : cases) {
    Engine::Pcm pcm;
    const Engine::Status decoded = Engine::DecodeClip(c.bytes, pcm);
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_FALSE(decoded.error.empty()) << c.name;
    // A failed decode must leave no partial sound behind, even when the fault lies beyond a
    // readable start.
    EXPECT_TRUE(pcm.samples.empty()) << c.name;
  }
}

// --- Clips as assets -------------------------------------------------------------------------

class ClipAssets : public ::testing::Test {
 protected:
  // Runs before each test writes its files, so the root is set while the files below it are still
  // to come.
  void SetUp() override {
    Engine::RegisterCoreTypes();
    Engine::RegisterAudioTypes();
    ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  }
  // Drops what the test loaded, so that an asset of the same name in the next test is read from
  // that test's own folder. gtest calls this before the fixture's members, and with them the
  // folder, are destroyed.
  void TearDown() override { Engine::Assets::UnloadAll(); }
  void Write(const std::string& path, const std::string& text) const {
    dir.Write("assets/" + path, text);
  }
  // An ofstream does not create folders, so the parent is made first. Binary mode keeps newline
  // bytes untouched, and the temporary stream closes at the end of the statement, so the file is
  // complete before a load reads it.
  void WriteBytes(const std::string& path, const std::vector<std::byte>& bytes) const {
    std::filesystem::create_directories((dir.path() / "assets" / path).parent_path());
    std::ofstream(dir.path() / "assets" / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::string Error(const std::string& name) {
    return Engine::Assets::Load<Engine::AudioClip>(name).error;
  }

  TempDir dir;
  Engine::LogCapture log;
};

// The "file" value is a path from the asset root, not from the JSON's own folder, while the clip
// itself is found by its bare name although it lies in sounds/.
TEST_F(ClipAssets, ClipFromAFileBesideIt) {
  Write("sounds/Hum.json", R"({"type": "AudioClip", "file": "sounds/hum.ogg"})");
  WriteBytes("sounds/hum.ogg", Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 220, 0.3f));
  const auto clip = Engine::Assets::Load<Engine::AudioClip>("Hum");
  ASSERT_TRUE(clip) << clip.error;
  EXPECT_NEAR(clip->length(), 0.3f, 0.01f);
}

// The recipe gives no length, so the clip lasts until its latest voice ends: the square stops at
// 0.1 s, the noise at 0.05 + 0.15 = 0.2 s.
TEST_F(ClipAssets, ClipFromARecipe) {
  Write("sounds/Beep.json", R"({"type": "AudioClip", "synth": {"sampleRate": 22050,
      "voices": [{"waveform": "Square", "frequency": 880, "length": 0.1, "gain": 0.3},
                 {"waveform": "Noise", "start": 0.05, "length": 0.15, "gain": 0.2, "cutoff": 2000}]}})");
  const auto clip = Engine::Assets::Load<Engine::AudioClip>("Beep");
  ASSERT_TRUE(clip) << clip.error;
  EXPECT_EQ(clip->pcm().sampleRate, 22050);
  EXPECT_NEAR(clip->length(), 0.2f, 1e-3f);
}

TEST_F(ClipAssets, FaultsNameTheFileAndMember) {
  WriteBytes("sounds/bad.wav", {std::byte('R'), std::byte('I'), std::byte('F'), std::byte('F')});
  // The expected text is a part of the message: the file, the path of the member inside the JSON,
  // then the reason. Voices count from 0, so the fault in the second voice is at /synth/voices/1.
  // A clip with neither member is reported as a recipe without voices.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"type": "AudioClip", "file": "sounds/bad.wav"})", "C.json: /file: not a readable WAV"},
      {R"({"type": "AudioClip", "file": "sounds/none.wav"})",
       "C.json: /file: cannot read \"sounds/none.wav\": no such file"},
      {R"({"type": "AudioClip", "file": "../outside.wav"})",
       "C.json: /file: expected a path below"},
      {R"({"type": "AudioClip"})", "C.json: /synth/voices: a recipe needs at least one voice"},
      {R"({"type": "AudioClip", "file": "sounds/bad.wav", "synth": {"voices": [{}]}})",
       "C.json: /synth: a clip has either a file or a synthesis recipe"},
      {R"({"type": "AudioClip", "synth": {"voices": [{}, {"frequency": 0}]}})",
       "C.json: /synth/voices/1/frequency: expected a number from 1 to 20000"},
      {R"({"type": "AudioClip", "synth": {"voices": [{"notes": "C4 H4"}]}})",
       "C.json: /synth/voices/0/notes: \"H4\" is not a note name"},
      {R"({"type": "AudioClip", "synth": {"voices": [{"gain": 1, "sustain": 1}, {"gain": 1}]}})",
       "C.json: /synth/gain: the mix peaks at"},
  };
  for (const Case& c : cases) {
    Write("sounds/C.json", c.json);
    // Each case reuses the name C.json, so whatever is held under it has to go before the
    // rewritten file is loaded.
    Engine::Assets::UnloadAll();
    EXPECT_NE(Error("sounds/C").find(c.expected), std::string::npos) << c.json << "\n"
                                                                     << Error("sounds/C");
  }
}

// The clips of one load render on worker threads: each must come out as it renders alone, and a
// fault in any of them must still fail the load that named it, naming the clip's file.
TEST_F(ClipAssets, TheClipsOfOneLoadRenderSideBySideAsTheyWouldAlone) {
  const std::string voices[] = {
      R"([{"waveform": "Saw", "notes": "C4 E4 G4 C5", "length": 0.25, "gain": 0.3, "cutoff": 3000}])",
      R"([{"waveform": "Noise", "length": 0.6, "gain": 0.4}, {"frequency": 90, "length": 0.6}])",
      R"([{"waveform": "Square", "frequency": 660, "frequencyEnd": 220, "length": 0.4}])",
  };
  std::string components;
  for (int i = 0; i < 3; ++i) {
    // All three share one seed, and the noise voice must still give the same samples each time it
    // is rendered from it.
    Write("sounds/S" + std::to_string(i) + ".json",
          R"({"type": "AudioClip", "synth": {"seed": 7, "voices": )" + voices[i] + "}}");
    components += std::string(i ? ", " : "") + R"({"type": "AudioSource", "clip": "@sounds/S)" +
                  std::to_string(i) + "\"}";
  }
  Write("templates/Band.json", R"({"name": "Band", "components": [)" + components + "]}");
  // Loading the template pulls in all three clips through the "@sounds/S" references of its
  // components, which is what makes them part of one load.
  const auto band = Engine::Assets::LoadTemplate("templates/Band");
  ASSERT_TRUE(band) << band.error;
  for (int i = 0; i < 3; ++i) {
    const auto clip = Engine::Assets::Load<Engine::AudioClip>("sounds/S" + std::to_string(i));
    ASSERT_TRUE(clip) << clip.error;
    Engine::Pcm alone;
    ASSERT_TRUE(Engine::RenderRecipe(clip->synth, alone));
    // Renders the loaded clip's own recipe again by itself and wants identical samples, with no
    // tolerance. The check after it keeps two empty results from passing as equal.
    EXPECT_EQ(clip->pcm().samples, alone.samples) << "clip " << i;
    EXPECT_FALSE(alone.samples.empty());
  }

  Engine::Assets::UnloadAll();
  // Counted after the unload and before the failing load, so any object the failure leaves behind
  // shows up as a higher count. Only S1 is broken; S0 and S2 remain good and must be dropped with
  // it.
  const std::size_t live = Engine::Object::LiveCount();
  Write("sounds/S1.json",
        R"({"type": "AudioClip", "synth": {"voices": [{"gain": 1, "sustain": 1}, {"gain": 1}]}})");
  const auto failed = Engine::Assets::LoadTemplate("templates/Band");
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error.find("sounds/S1.json: /synth/gain: the mix peaks at"), std::string::npos)
      << failed.error;
  EXPECT_EQ(Engine::Object::LiveCount(), live) << "nothing of a failed load stays";
  EXPECT_FALSE(Engine::Assets::Load<Engine::AudioClip>("sounds/S1"));
}

TEST_F(ClipAssets, MixerLoadsWithItsGroupsAndRefusesBadParameters) {
  Write("audio/Master.json", R"({"type": "AudioMixerGroup"})");
  Write("audio/Music.json",
        R"({"type": "AudioMixerGroup", "parent": "@audio/Master", "volume": -6})");
  Write("audio/Mixer.json", R"({"type": "AudioMixer", "groups": ["@audio/Master", "@audio/Music"],
      "exposedParameters": [{"name": "MusicVolume", "group": "@audio/Music"}]})");
  const auto mixer = Engine::Assets::Load<Engine::AudioMixer>("Mixer");
  ASSERT_TRUE(mixer) << mixer.error;
  ASSERT_NE(mixer->FindParameter("MusicVolume"), nullptr);
  // Follows the handles from parameter to group to parent, which shows that the references between
  // the three files were joined up and not just accepted.
  EXPECT_EQ(mixer->FindParameter("MusicVolume")->group->parent->name(), "Master");

  // Each case breaks one rule: a group's parent must be listed with it, an exposed parameter must
  // name a listed group, and parameter names must differ. Master and Music stay on disk, so the
  // fault lies in the mixer alone.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"type": "AudioMixer", "groups": ["@audio/Music"]})",
       "/groups/0: the parent of Music is not among"},
      {R"({"type": "AudioMixer", "groups": ["@audio/Master"], "exposedParameters": [{"name": "V", "group": "@audio/Music"}]})",
       "/exposedParameters/0/group: expected one of the mixer's groups"},
      {R"({"type": "AudioMixer", "groups": ["@audio/Master"], "exposedParameters": [
           {"name": "V", "group": "@audio/Master"}, {"name": "V", "group": "@audio/Master"}]})",
       "/exposedParameters/1/name: \"V\" is exposed twice"},
  };
  for (const Case& c : cases) {
    Write("audio/Bad.json", c.json);
    Engine::Assets::UnloadAll();
    const auto bad = Engine::Assets::Load<Engine::AudioMixer>("audio/Bad");
    EXPECT_NE(bad.error.find(c.expected), std::string::npos) << bad.error;
  }
}

}  // namespace
}  // namespace Airturn::Test
