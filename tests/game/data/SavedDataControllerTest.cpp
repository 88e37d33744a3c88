#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/platform/AtomicWriter.h"
#include "game/data/DataTypes.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/data/RecordFixture.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Test::kExampleRecord;
using Test::kFreshRecord;
using Test::Slurp;

class SavedDataControllerTest : public ::testing::Test, public Test::RecordFixture {};

TEST_F(SavedDataControllerTest, FirstStartWritesTheFreshRecordAtOnce) {
  auto& c = NewController();
  EXPECT_FALSE(fs::exists(Path()));  // nothing happens before the first access
  SavedData& d = c.SavedData();
  EXPECT_EQ(d.inventory.Count(), 0u);
  EXPECT_TRUE(d.vibrationEnabled);
  EXPECT_TRUE(d.audioEnabled);
  EXPECT_EQ(Slurp(Path()), kFreshRecord);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"record.json"});
  EXPECT_EQ(&c.SavedData(), &d);  // the same record is served from now on
}

TEST_F(SavedDataControllerTest, AStoredRecordIsReadLazilyAndNotRewritten) {
  auto& c = NewController();
  dir.Write("record.json", kExampleRecord);  // after construction: read on first access only
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 250);
  EXPECT_EQ(notifications, 0);

  dir.Write("record.json", "{}");
  auto& other = NewController();
  const SavedData& d = other.SavedData();
  EXPECT_EQ(d.inventory.Count(), 0u);
  EXPECT_TRUE(d.audioEnabled);
  EXPECT_EQ(Slurp(Path()), "{}");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SavedDataControllerTest, CountsSurviveASaveAndANewStart) {
  auto& c = NewController();
  SavedDataInventory& inv = c.SavedData().inventory;
  inv.AddReward(SavedDataTUType::CURRENCY, 1234567890123);
  inv.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 77);
  inv.AddReward(SavedDataTUType(SavedDataTUCategory::SKIN, "red"), -2);
  c.SavedData().vibrationEnabled = false;
  c.SaveData();

  const SavedData& back = NewController().SavedData();
  EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::CURRENCY), 1234567890123);
  EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 77);
  EXPECT_EQ(back.inventory.GetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "red")), -2);
  EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 0);
  EXPECT_FALSE(back.vibrationEnabled);
}

TEST_F(SavedDataControllerTest, TheSetterReplacesWithoutWriting) {
  dir.Write("record.json", kExampleRecord);
  auto& c = NewController();
  auto mine = std::make_unique<SavedData>();
  mine->inventory.SetCount(SavedDataTUType::CURRENCY, 5);
  c.SetSavedData(std::move(mine));
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 5);
  EXPECT_EQ(Slurp(Path()), kExampleRecord);
  c.SaveData();
  EXPECT_EQ(NewController().SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 5);
}

TEST_F(SavedDataControllerTest, ResetWritesAFreshRecordAndNotifiesOnce) {
  dir.Write("record.json", kExampleRecord);
  auto& c = NewController();
  (void)c.SavedData();
  c.ResetData();
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(Slurp(Path()), kFreshRecord);
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX), 0);
}

// Screens keep a reference to the record for the whole run: it must never move or die.
TEST_F(SavedDataControllerTest, TheRecordObjectLivesAsLongAsItsController) {
  dir.Write("record.json", kExampleRecord);
  auto& c = NewController();
  SavedData& held = c.SavedData();
  held.inventory.AddReward(SavedDataTUType::CURRENCY, 1);

  EXPECT_EQ(&c.LoadData(), &held);  // a loaded record is not read again
  EXPECT_EQ(held.inventory.GetCount(SavedDataTUType::CURRENCY), 251);

  c.ResetData();
  EXPECT_EQ(&c.SavedData(), &held);
  EXPECT_EQ(held.inventory.GetCount(SavedDataTUType::CURRENCY), 0);

  auto replacement = std::make_unique<SavedData>();
  replacement->inventory.SetCount(SavedDataTUType::CURRENCY, 12);
  c.SetSavedData(std::move(replacement));
  EXPECT_EQ(held.inventory.GetCount(SavedDataTUType::CURRENCY), 12);

  dir.Write("record.json", kExampleRecord);
  c.SetSavedData(nullptr);  // the next access reads the file again, into the same object
  EXPECT_EQ(&c.SavedData(), &held);
  EXPECT_EQ(held.inventory.GetCount(SavedDataTUType::CURRENCY), 250);
}

TEST_F(SavedDataControllerTest, AFailingListenerIsLoggedAndTheWriteStillHappens) {
  auto& c = NewController();
  c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 9);
  c.onStoredPlayerDataUpdated.AddListener([] { throw std::runtime_error("listener broke"); });
  c.SaveData();
  EXPECT_EQ(log.Count(LogLevel::Error, "listener broke"), 1u);
  EXPECT_EQ(NewController().SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 9);
}

TEST_F(SavedDataControllerTest, AFailedWriteKeepsTheRecordAndTheNextSaveTriesAgain) {
  fs::create_directory(Path("record.json.tmp"));  // the temporary file cannot be made
  auto& c = NewController();
  c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 40);
  c.SaveData();
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // the fresh record's write, then this one
  EXPECT_EQ(Names(), std::vector<std::string>{"record.json.tmp"});
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 40);

  fs::remove(Path("record.json.tmp"));
  c.SaveData();
  EXPECT_EQ(NewController().SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 40);
}

// Makes a file unreadable for the scope of a test: no permissions, and the effective capabilities
// that let root read it anyway dropped (they stay permitted, so they come back).
class NoReadPermission {
 public:
  explicit NoReadPermission(fs::path file) : file_(std::move(file)) {
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header_, lowered);
    fs::permissions(file_, fs::perms::none);
  }
  ~NoReadPermission() {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  fs::path file_;
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

// A file that could not be read may be perfectly good: it is neither moved nor overwritten, the
// run plays on a fresh record, and the next save reads it again before writing anything.
TEST_F(SavedDataControllerTest, ARecordThatCannotBeOpenedIsLeftAloneAndReadAgainAtTheNextSave) {
  dir.Write("record.json", kExampleRecord);
  auto& c = NewController();
  {
    NoReadPermission unreadable(Path());
    EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 0);
    c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
    c.SaveData();
  }
  EXPECT_GE(log.CountContaining("Permission denied"), 1u);
  EXPECT_EQ(Slurp(Path()), kExampleRecord);
  EXPECT_TRUE(KeptAside().empty());

  c.SaveData();  // it reads now: the stored progress comes back, and nothing is written
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 250);
  EXPECT_EQ(Slurp(Path()), kExampleRecord);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "The stored record could be read at last and replaces the fresh one"),
            1u);

  c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
  c.SaveData();
  EXPECT_EQ(NewController().SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 251);
}

// Two copies of the game on one data directory: the second reads the record but never writes.
TEST_F(SavedDataControllerTest, ASecondRunningGamePlaysWithoutSaving) {
  dir.Write("record.json", kExampleRecord);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    const bool locked = static_cast<bool>(Engine::Storage::LockDataDirectory());
    const char byte = locked ? '1' : '0';
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(byte, '1');

  auto& c = NewController();
  EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 250);
  c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
  c.SaveData();
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  c.SaveData();  // still not: the other game may have saved since this one read

  EXPECT_EQ(Slurp(Path()), kExampleRecord);
  EXPECT_EQ(log.CountContaining("in use by another running game, so this one plays without saving"),
            1u);
}

// A record path is a file name in the data directory: anything else is refused when the scene
// loads, and never touches a file when set in code.
TEST_F(SavedDataControllerTest, ARecordPathIsAPlainFileName) {
  Airturn::Test::TempDir assets;
  ASSERT_TRUE(Engine::Assets::SetRoot(assets.path()));
  RegisterDataTypes();
  const fs::path decoy = dir.Write("decoy.txt", "the user's own file");
  for (const std::string bad :
       {"../decoy.txt", "sub/record.json", "..", ".", "", "/tmp/record.json"}) {
    assets.Write("Holder.json", R"({"components":[{"type":"SavedDataController","dataPath":)" +
                                    nlohmann::json(bad).dump() + "}]}");
    const auto loaded = Engine::Assets::LoadTemplate("Holder");
    EXPECT_FALSE(loaded) << bad;
    EXPECT_NE(loaded.error.find("/components/0/dataPath: must be a plain file name"),
              std::string::npos)
        << loaded.error;
    Engine::Assets::UnloadAll();

    auto& c = NewController(bad);
    c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 3);
    c.SaveData();
    EXPECT_EQ(c.SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 3) << bad;
  }
  EXPECT_EQ(Slurp(decoy), "the user's own file");
  EXPECT_EQ(Names(), std::vector<std::string>{"decoy.txt"});
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
}

// Each bad file loads as a fresh record: the error is logged, the file kept aside byte for byte
// under a name that says so, and a fresh record written in its place.
TEST_F(SavedDataControllerTest, BadFilesAreKeptAsideAndReplacedByAFreshRecord) {
  const std::string tooLarge =
      R"({"inventory":{"keys":[],"values":[]},"pad":")" + std::string(10'000'000, 'x') + "\"}";
  const struct {
    std::string text;
    std::string error;  // a fragment of the logged error
  } cases[] = {
      {"not json", "parse error"},
      {"", "unexpected end of input"},
      {"[]", "does not hold a JSON object"},
      {R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[]}})",
       "there are 1 keys and 0 values after deserialization. Make sure that both key and value "
       "types are serializable."},
      {R"({"inventory":{"keys":[{"type":0,"id":""},{"type":10,"id":""}],"values":[5]}})",
       "there are 2 keys and 1 values"},
      {R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[1,2]}})",
       "an item with the same key has already been added"},
      {R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[1e30]}})",
       "inventory.values[0] must be a signed 64-bit integer, not 1e+30"},
      {R"({"inventory":{"keys":[{"type":0,"id":""}],"values":["250"]}})",
       "inventory.values[0] must be a signed 64-bit integer, not a string"},
      {R"({"inventory":{"keys":[{"type":4294967296,"id":""}],"values":[1]}})",
       "inventory.keys[0].type holds 4294967296, outside the range"},
      {R"({"inventory":{"keys":[{"type":0,"id":7}],"values":[1]}})",
       "inventory.keys[0].id must be a string"},
      {R"({"vibrationEnabled":"yes"})", "vibrationEnabled must be a boolean"},
      {R"({"inventory":[]})", "inventory must be an object"},
      {"{\"inventory\":" + std::string(100, '[') + std::string(100, ']') + "}",
       "nests deeper than 64"},
      {"{\"extra\":\"\xc0\xaf\"}", "ill-formed UTF-8"},
      {tooLarge, "larger than the limit of 1048576 bytes"},
  };
  for (const auto& c : cases) {
    const std::string label = c.text.substr(0, 60);
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    dir.Write("record.json", c.text);
    log.Clear();

    const SavedData& d = NewController().SavedData();
    EXPECT_EQ(d.inventory.Count(), 0u) << label;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << label;
    EXPECT_EQ(log.CountContaining(c.error), 1u) << label;
    EXPECT_EQ(Slurp(Path()), kFreshRecord) << label;
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u) << label;
    EXPECT_TRUE(Slurp(Path(kept[0])) == c.text) << label;
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "The unreadable record was kept as " + Path(kept[0]).string()),
        1u)
        << label;
    EXPECT_EQ(Names().size(), 2u) << label;
  }
}

TEST_F(SavedDataControllerTest, SomethingThatCannotBeReadAtAllIsMovedAsideToo) {
  fs::create_directory(Path());
  dir.Write("record.json/precious", "kept");
  const SavedData& d = NewController().SavedData();
  EXPECT_EQ(d.inventory.Count(), 0u);
  EXPECT_EQ(log.CountContaining("not a regular file"), 1u);
  EXPECT_EQ(Slurp(Path()), kFreshRecord);
  const auto kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Slurp(Path(kept[0]) / "precious"), "kept");
}

TEST_F(SavedDataControllerTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
  // No name longer than the file system allows can be made from this one, so it cannot move.
  const std::string name = std::string(240, 'r') + ".json";
  dir.Write(name, "garbage");
  auto& c = NewController(name);
  EXPECT_EQ(c.SavedData().inventory.Count(), 0u);  // play goes on with a fresh record
  EXPECT_EQ(log.CountContaining("cannot be moved aside, so it is not overwritten"), 1u);

  c.SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 3);
  c.SaveData();
  EXPECT_EQ(log.CountContaining("cannot be moved aside, so it is not overwritten"), 2u);
  EXPECT_EQ(Slurp(Path(name)), "garbage");
  EXPECT_EQ(Names(), std::vector<std::string>{name});

  // Once it is out of the way, the next save writes.
  fs::rename(Path(name), dir.path() / "rescued");
  c.SaveData();
  EXPECT_EQ(NewController(name).SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 3);
  EXPECT_EQ(Slurp(dir.path() / "rescued"), "garbage");
}

// Inside a frame: the saves of the frame make one write at its end, and what ends or hides the
// game writes what is pending before it returns.
class SavedDataControllerFrameTest : public ::testing::Test, public Test::RecordFixture {
 protected:
  SavedDataControllerFrameTest() {
    Engine::SceneObject& o = Engine::SceneObject::Create("records");
    controller = &o.AddComponent<SavedDataController>();
    probe = &Airturn::Test::AddProbe(o);
    controller->SavedData();  // outside a frame: the fresh record is written at once
  }
  // Saves `coins` from the probe's Update, then runs `then` there.
  void SaveInUpdate(int64_t coins, const std::function<void()>& then) {
    probe->action = [=, this](Airturn::Test::Probe&, const std::string& hook) {
      if (hook != "Update") return;
      controller->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, coins);
      controller->SaveData();
      if (then) then();
    };
    loop.RunFrame();
    probe->action = nullptr;
  }
  int64_t CoinsOnDisk() {
    return NewController().SavedData().inventory.GetCount(SavedDataTUType::CURRENCY);
  }

  Engine::Loop loop;
  SavedDataController* controller = nullptr;
  Airturn::Test::Probe* probe = nullptr;
};

TEST_F(SavedDataControllerFrameTest, TheSavesOfAFrameMakeOneWriteAtItsEnd) {
  loop.RunFrame();
  const uint64_t before = Engine::Storage::Writer().writes();
  std::string duringFrame;
  SaveInUpdate(1, [&] {
    for (int64_t coins : {2, 3}) {
      controller->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, coins);
      controller->SaveData();
    }
    duringFrame = Slurp(Path());
  });
  EXPECT_EQ(duringFrame, kFreshRecord);
  EXPECT_EQ(notifications, 0);  // the fixture's listeners are on controllers of its own
  Toolkit::Persistence::PersitantDataUtils::FlushSaves();
  EXPECT_EQ(Engine::Storage::Writer().writes() - before, 1u);
  EXPECT_EQ(CoinsOnDisk(), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SavedDataControllerFrameTest, APauseALossOfFocusTheQuitAndTheEndWriteAndWaitAtOnce) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"pause", [&] { loop.SendApplicationPause(true); }},
      {"focus lost", [&] { loop.SendApplicationFocus(false); }},
      {"deactivated", [&] { controller->sceneObject().SetActive(false); }},
      {"quit", [&] { loop.Quit(); }},
  };
  int64_t coins = 10;
  for (const auto& [what, event] : cases) {
    ++coins;
    int64_t onDisk = -1;
    SaveInUpdate(coins, [&] {
      event();
      onDisk = Toolkit::Persistence::PersitantDataUtils::Exists("record.json") ? CoinsOnDisk() : -1;
    });
    EXPECT_EQ(onDisk, coins) << what;
    controller->sceneObject().SetActive(true);
  }
}

}  // namespace
}  // namespace Game
