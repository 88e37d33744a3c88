// The two switches: read from the record on creation, applied to haptics, rewritten on change.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Storage.h"
#include "game/data/AppSettings.h"
#include "tests/game/data/RecordFixture.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Game::Test {
namespace {

using Toolkit::Vibration::VibrationManager;

/// One start of the game in the fixture's data directory (given again at every start, as the
/// host does: the end of a run resets it): a loop with haptics, a record controller and the
/// settings.
struct Start {
  explicit Start(const RecordFixture& records) {
    Engine::Storage::SetDataDirectory(records.Path().parent_path().string());
    loop.AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>());
    auto root = Engine::SceneObject::CreateDetached("app");
    controller = &root->AddComponent<SavedDataController>();
    controller->onStoredPlayerDataUpdated.AddListener([this] { ++saves; });
    settings = &root->AddComponent<AppSettings>();
    settings->savedDataController = *controller;
    Engine::SceneObject::Attach(std::move(root), {});
  }
  Engine::Loop loop;
  SavedDataController* controller = nullptr;
  AppSettings* settings = nullptr;
  int saves = 0;
};

TEST(AppSettingsTest, WithoutARecordBothSwitchesStartOnAndTheFileIsWritten) {
  RecordFixture records;
  Start start(records);
  EXPECT_TRUE(start.settings->VibrationsEnabled());
  EXPECT_TRUE(start.settings->AudioEnabled());
  EXPECT_TRUE(VibrationManager::Enabled());
  EXPECT_EQ(Slurp(records.Path()), kFreshRecord);
}

TEST(AppSettingsTest, SwitchesSurviveARestartAndHapticsFollowTheStoredValue) {
  RecordFixture records;
  {
    Start first(records);
    first.settings->SetAudioEnabled(false);  // no audio manager: only stored
    first.settings->SetVibrationsEnabled(false);
    EXPECT_FALSE(VibrationManager::Enabled());
  }
  Start second(records);
  EXPECT_FALSE(second.settings->AudioEnabled());
  EXPECT_FALSE(second.settings->VibrationsEnabled());
  EXPECT_FALSE(VibrationManager::Enabled());
}

TEST(AppSettingsTest, EverySetRewritesTheFileEvenWithTheSameValue) {
  RecordFixture records;
  Start start(records);
  const int before = start.saves;
  start.settings->SetAudioEnabled(true);
  start.settings->SetVibrationsEnabled(true);
  EXPECT_EQ(start.saves, before + 2);
}

}  // namespace
}  // namespace Game::Test
