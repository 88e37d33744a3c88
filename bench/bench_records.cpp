// The player's record: what one save and one load cost, with 20 inventory entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/game/data/RecordFixture.h"
#include "toolkit/persistence/PersitantDataUtils.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"

namespace {

using namespace Game;
using Toolkit::Persistence::RecordOf;

constexpr int kEntries = 20;

// The four shared keys plus skins with short ids, counts of a few digits to a few billions.
void Fill(SavedData& record) {
  record.inventory.SetCount(SavedDataTUType::LEVEL_IDX, 42);
  record.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 18250);
  record.inventory.SetCount(SavedDataTUType::CURRENCY, 3'000'000'123);
  record.inventory.SetCount(SavedDataTUType::NO_AD, 1);
  for (int i = 4; i < kEntries; ++i)
    record.inventory.SetCount(
        SavedDataTUType(SavedDataTUCategory::SKIN, "skin" + std::to_string(i)), i);
}

// Serialising alone: the record to compact JSON text (the dictionary's storage image, the text).
void BM_SerialiseRecord(benchmark::State& state) {
  SavedData record;
  Fill(record);
  for (auto _ : state) {
    auto text = Toolkit::Persistence::RecordWriter::ToText(RecordOf(record));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SerialiseRecord);

// The same into a buffer kept from one save to the next, as a caller saving often would.
void BM_SerialiseRecordReusingBuffer(benchmark::State& state) {
  SavedData record;
  Fill(record);
  std::string text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Toolkit::Persistence::RecordWriter::WriteText(RecordOf(record), text));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SerialiseRecordReusingBuffer);

// Parsing (with the limit pass) and filling a fresh record from the text, without the file.
void BM_DeserialiseRecord(benchmark::State& state) {
  SavedData record;
  Fill(record);
  const std::string text = Toolkit::Persistence::RecordWriter::ToText(RecordOf(record)).value;
  for (auto _ : state) {
    SavedData back;
    if (!Toolkit::Persistence::RecordReader::FromText(text, RecordOf(back)))
      state.SkipWithError("the record's own text did not read");
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_DeserialiseRecord);

// One SaveData() outside a frame: notify, serialise, write the temporary file, fsync, rename,
// fsync the directory, and wait for it all.
void BM_SaveData(benchmark::State& state) {
  Test::RecordFixture fixture;
  SavedDataController& controller = fixture.NewController();
  Fill(controller.SavedData());
  for (auto _ : state) controller.SaveData();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// What a save costs the game thread in a frame: serialising, then handing the text to the writer
// thread (whose writes overtake one another when saves come faster than the disk).
void BM_QueueSave(benchmark::State& state) {
  Test::RecordFixture fixture;
  SavedData record;
  Fill(record);
  for (auto _ : state) Toolkit::Persistence::PersitantDataUtils::QueueSave("record.json", record);
  Toolkit::Persistence::PersitantDataUtils::FlushSaves();
}
BENCHMARK(BM_QueueSave)->Unit(benchmark::kMicrosecond);

// From a save handed over to the record being on disk (two fsyncs and a rename on the writer
// thread): with the rest of the frame before the hand-over, the window in which a change can
// still be lost.
void BM_QueuedSaveUntilOnDisk(benchmark::State& state) {
  Test::RecordFixture fixture;
  SavedData record;
  Fill(record);
  for (auto _ : state) {
    Toolkit::Persistence::PersitantDataUtils::QueueSave("record.json", record);
    Toolkit::Persistence::PersitantDataUtils::FlushSaves();
  }
}
BENCHMARK(BM_QueuedSaveUntilOnDisk)->Unit(benchmark::kMicrosecond);

// One load of the saved file: read it whole, check the limits, parse and fill a fresh record.
void BM_LoadData(benchmark::State& state) {
  Test::RecordFixture fixture;
  SavedDataController& controller = fixture.NewController();
  Fill(controller.SavedData());
  controller.SaveData();
  for (auto _ : state) {
    std::unique_ptr<SavedData> loaded;
    if (!Toolkit::Persistence::PersitantDataUtils::LoadData("record.json", loaded))
      state.SkipWithError("the record did not load");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
