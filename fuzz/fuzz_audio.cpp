// Feeds arbitrary bytes to the clip decoders (WAV and Ogg Vorbis through libsndfile) and, as the
// JSON of a clip asset, to the synthesis recipe's checks and renderer. Each either gives a clip or
// a fault with a message: it must never crash, and a fault must leave no samples behind.
//   build/fuzz/fuzz/fuzz_audio -dict=fuzz/audio.dict NEW_CORPUS_DIR fuzz/corpus/audio
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace {

namespace fs = std::filesystem;

class DiscardSink final : public Engine::LogSink {
 public:
  void Write(const Engine::LogEntry&) override {}
};

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

}  // namespace

// libsndfile leaks libvorbis's header state when an Ogg stream turns out corrupt while it is
// opened; the leak check would stop the search at the first such input.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::RegisterCoreTypes();
  Engine::RegisterAudioTypes();
  Engine::Log::AddSink(std::make_unique<DiscardSink>());
  Folder() = fs::temp_directory_path() / ("airturn-fuzz-audio-" + std::to_string(getpid()));
  std::atexit(RemoveFolder);
  fs::create_directories(Folder() / "assets");
  if (!Engine::Assets::SetRoot(Folder() / "assets")) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  Engine::Pcm pcm;
  const Engine::Status decoded = Engine::DecodeClip(bytes, pcm);
  if (!decoded ? (decoded.error.empty() || !pcm.samples.empty()) : pcm.frames() == 0) std::abort();

  // The same bytes as a clip asset (a recipe, or a file reference).
  std::ofstream(Folder() / "assets/c.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    Engine::Loop loop;
    const auto clip = Engine::Assets::Load<Engine::AudioClip>("c");
    if (clip ? clip->pcm().frames() == 0 : clip.error.empty()) std::abort();
    Engine::Assets::UnloadAll();
  }
  return 0;
}
