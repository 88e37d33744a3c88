// Feeds arbitrary bytes to the record loader as the player's record file. Every input must yield a
// record (the loaded one, or a fresh one when the file is refused) without crashing, hanging or
// leaking, and whatever was accepted must write and read back to the same text.
//   build/fuzz/fuzz/fuzz_record -dict=fuzz/record.dict NEW_CORPUS_DIR fuzz/corpus/record
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/data/SavedData.h"
#include "toolkit/persistence/PersitantDataUtils.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"

namespace {

namespace fs = std::filesystem;
using Toolkit::Persistence::RecordOf;

// Most inputs are refused, each with a message that would only slow the search.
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

void PutRecordFile(const uint8_t* data, size_t size) {
  const std::string path = (Folder() / "record.json").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string Text(Game::SavedData& record) {
  return Toolkit::Persistence::RecordWriter::ToText(RecordOf(record));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::AddSink(std::make_unique<DiscardSink>());
  // Memory-backed where there is such a file system: a disk makes each rewrite cost milliseconds.
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  Folder() = base / ("airturn-fuzz-record-" + std::to_string(::getpid()));
  fs::create_directories(Folder());
  std::atexit(RemoveFolder);
  Engine::Storage::SetDataDirectory(Folder().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutRecordFile(data, size);
  std::unique_ptr<Game::SavedData> record;
  if (!Toolkit::Persistence::PersitantDataUtils::LoadData("record.json", record)) {
    if (record) std::abort();                      // a refused file gives no record...
    record = std::make_unique<Game::SavedData>();  // ...and the game plays on a fresh one
  }
  const std::string text = Text(*record);
  Game::SavedData again;
  Toolkit::Persistence::RecordReader::FromText(text, RecordOf(again));
  if (Text(again) != text) std::abort();
  return 0;
}
