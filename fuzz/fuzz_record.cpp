// Feeds arbitrary bytes to the record loader as the player's record file. Every input must yield a
// record (the loaded one, or a fresh one when the file is refused) without crashing, hanging or
// leaking, and whatever was accepted must write and read back to the same text.
//   build/fuzz/fuzz/fuzz_record -dict=fuzz/record.dict NEW_CORPUS_DIR fuzz/corpus/record
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Storage.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/SavedData.h"
#include "toolkit/persistence/PersitantDataUtils.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"

namespace {

using Toolkit::Persistence::RecordOf;

std::string Text(Game::SavedData& record) {
  auto text = Toolkit::Persistence::RecordWriter::ToText(RecordOf(record));
  if (!text) std::abort();  // a record that loaded, or a fresh one, always saves
  return std::move(text.value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Storage::SetDataDirectory(Airturn::Fuzz::Setup("record").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "record.json", Airturn::Fuzz::AsText(data, size));
  std::unique_ptr<Game::SavedData> record;
  if (!Toolkit::Persistence::PersitantDataUtils::LoadData("record.json", record)) {
    if (record) std::abort();                      // a refused file gives no record...
    record = std::make_unique<Game::SavedData>();  // ...and the game plays on a fresh one
  }
  const std::string text = Text(*record);
  Game::SavedData again;
  if (!Toolkit::Persistence::RecordReader::FromText(text, RecordOf(again))) std::abort();
  if (Text(again) != text) std::abort();
  return 0;
}
