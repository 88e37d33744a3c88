// Feeds arbitrary bytes to the clip decoder (WAV and Ogg Vorbis through libsndfile), as the sound
// file a clip asset names, and as the JSON of a clip asset (a recipe's checks and renderer). Each
// either gives a clip or a fault with a message: it must never crash, and a fault must leave no
// samples behind.
//   build/fuzz/fuzz/fuzz_audio -dict=fuzz/audio.dict NEW_CORPUS_DIR fuzz/corpus/audio
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/assets/ClipDecoder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Loop.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A clip that loads has sound; one that does not says why.
void CheckClip(std::string_view name) {
  const auto clip = Engine::Assets::Load<Engine::AudioClip>(name);
  if (clip ? clip->pcm().frames() == 0 : clip.error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::RegisterCoreTypes();
  Engine::RegisterAudioTypes();
  const std::filesystem::path root = Airturn::Fuzz::Setup("audio") / "assets";
  Airturn::Fuzz::Put(root / "file.json", R"({"type": "AudioClip", "file": "s.wav"})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Engine::Pcm pcm;
  const Engine::Status decoded = Engine::DecodeClip(std::as_bytes(std::span(data, size)), pcm);
  if (!decoded ? (decoded.error.empty() || !pcm.samples.empty()) : pcm.frames() == 0) std::abort();

  const std::filesystem::path root = Airturn::Fuzz::Folder() / "assets";
  Airturn::Fuzz::Put(root / "s.wav", Airturn::Fuzz::AsText(data, size));
  Airturn::Fuzz::Put(root / "c.json", Airturn::Fuzz::AsText(data, size));
  Engine::Loop loop;
  // The root is run state: each loop's end puts it back to its default.
  if (!Engine::Assets::SetRoot(root)) std::abort();
  CheckClip("file");
  CheckClip("c");
  Engine::Assets::UnloadAll();
  return 0;
}
