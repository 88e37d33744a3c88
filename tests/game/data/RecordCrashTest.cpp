#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/game/data/RecordFixture.h"
#include "toolkit/persistence/PersitantDataUtils.h"
#include "toolkit/persistence/RecordWriter.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using Toolkit::Persistence::PersitantDataUtils;

// Kills a crash-test child at the end of a round, whatever happens to the parent.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() { Kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

struct CrashReport {
  int unreadable = 0;  // kills after which the record on disk could not be loaded
  int wrongCount = 0;  // kills after which it held a count that was never written
  int strayFiles = 0;  // files other than the record and its temporary file
};

// Saves the record; true when the save is on disk once it returns.
using Writer = bool (*)(SavedData& record, int64_t count);

bool AtomicWrite(SavedData& record, int64_t) {
  PersitantDataUtils::SaveData("record.json", record);
  return true;
}

// As the game saves: queued to the writer thread, waited for now and then (a pause, the quit).
bool QueuedWrite(SavedData& record, int64_t count) {
  PersitantDataUtils::QueueSave("record.json", record);
  if (count % 8 != 0) return false;
  PersitantDataUtils::FlushSaves();
  return true;
}

// What the record store would do without its temporary file: truncate, then write in place.
bool TruncateAndWrite(SavedData& record, int64_t) {
  std::ofstream(PersitantDataUtils::GetFullPersitantPath("record.json"), std::ios::trunc)
      << Toolkit::Persistence::RecordWriter::ToText(Toolkit::Persistence::RecordOf(record)).value;
  return false;
}

void Announce(int fd, int64_t value) {
  if (::write(fd, &value, sizeof value) != sizeof value) ::_exit(1);
}

// Announces each count before its save starts (every count on disk must have been announced),
// and, negated, each count known to be on disk once its save returned.
[[noreturn]] void SaveForever(Writer save, int64_t from, int announce) {
  SavedData record;
  for (int64_t coins = from;; ++coins) {
    record.inventory.SetCount(SavedDataTUType::CURRENCY, coins);
    Announce(announce, coins);
    if (save(record, coins)) Announce(announce, -coins);
  }
}

// A child saves growing counts in a loop; the parent kills it with SIGKILL at a random moment of
// its writing, then checks what the next start would find: a whole record, with a count that was
// announced and is not older than the last one known to be on disk.
CrashReport RunKills(Writer save, int rounds, const fs::path& dir) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  CrashReport report;
  SavedData start;
  // A fork copies no thread: the parent writes without one, and each child makes its own.
  Engine::Storage::SetBackgroundWrites(false);
  AtomicWrite(start, 0);  // the count before the first kill: 0
  int64_t onDisk = 0;
  for (int round = 0; round < rounds; ++round) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      Engine::Storage::SetBackgroundWrites(true);
      SaveForever(save, onDisk + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    Child child(pid);
    int64_t announced = 0, durable = onDisk;
    if (::read(pipeFds[0], &announced, sizeof announced) != sizeof announced) break;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    child.Kill();
    for (int64_t more = 0; ::read(pipeFds[0], &more, sizeof more) == sizeof more;) {
      if (more < 0)
        durable = -more;
      else
        announced = more;
    }
    ::close(pipeFds[0]);

    std::unique_ptr<SavedData> loaded;
    if (!PersitantDataUtils::LoadData("record.json", loaded)) {
      ++report.unreadable;
    } else {
      const int64_t coins = loaded->inventory.GetCount(SavedDataTUType::CURRENCY);
      if (coins < durable || coins > announced)
        ++report.wrongCount;
      else
        onDisk = coins;
    }
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "record.json" && name != "record.json.tmp") ++report.strayFiles;
    }
  }
  Engine::Storage::SetBackgroundWrites(true);
  return report;
}

constexpr int kRounds = 200;

class RecordCrashTest : public ::testing::Test, public Test::RecordFixture {};

TEST_F(RecordCrashTest, AKillAtAnyMomentLeavesAWholeRecord) {
  const CrashReport r = RunKills(AtomicWrite, kRounds, dir.path());
  EXPECT_EQ(r.unreadable, 0);
  EXPECT_EQ(r.wrongCount, 0);
  EXPECT_EQ(r.strayFiles, 0);
}

TEST_F(RecordCrashTest, AKillDuringQueuedSavesLeavesAWholeRecordNoOlderThanTheLastFlush) {
  const CrashReport r = RunKills(QueuedWrite, kRounds, dir.path());
  EXPECT_EQ(r.unreadable, 0);
  EXPECT_EQ(r.wrongCount, 0);
  EXPECT_EQ(r.strayFiles, 0);
}

TEST_F(RecordCrashTest, TheHarnessCatchesAWriterThatTruncatesInPlace) {
  const CrashReport r = RunKills(TruncateAndWrite, kRounds, dir.path());
  EXPECT_GT(r.unreadable, 0);
}

}  // namespace
}  // namespace Game
