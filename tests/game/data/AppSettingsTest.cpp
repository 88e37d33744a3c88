// The two switches: read from the record on creation, applied to haptics, rewritten on change.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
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
/// With `withAudio`, a silent audio system and an audio manager over a mixer with the game's two
/// exposed volumes are attached to the settings.
struct Start {
  explicit Start(const RecordFixture& records, bool withAudio = false) {
    Engine::Storage::SetDataDirectory(records.Path().parent_path().string());
    loop.AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>());
    auto root = Engine::SceneObject::CreateDetached("app");
    controller = &root->AddComponent<SavedDataController>();
    controller->onStoredPlayerDataUpdated.AddListener([this] { ++saves; });
    settings = &root->AddComponent<AppSettings>();
    settings->savedDataController = *controller;
    if (withAudio) {
      Engine::AudioSettings silent;
      silent.output = Engine::AudioOutput::None;
      loop.AddSystem(std::make_unique<Engine::AudioSystem>(silent));
      mixer.exposedParameters = {{"SFXVolume", Engine::Ref<Engine::AudioMixerGroup>(&sfx)},
                                 {"MusicVolume", Engine::Ref<Engine::AudioMixerGroup>(&music)}};
      auto& audio = root->AddComponent<Toolkit::AudioManager>();
      audio.mixer = Engine::Ref<Engine::AudioMixer>(&mixer);
      audio.sfxVolumeParamName = "SFXVolume";
      audio.musicVolumeParamName = "MusicVolume";
      settings->audioManager = audio;
    }
    Engine::SceneObject::Attach(std::move(root), {});
  }
  /// The exposed volumes (dB) of effects and music.
  std::pair<float, float> Volumes() const {
    std::pair<float, float> db{1234, 1234};
    EXPECT_TRUE(mixer.GetFloat("SFXVolume", db.first));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db.second));
    return db;
  }
  Engine::AudioMixerGroup sfx, music;
  Engine::AudioMixer mixer;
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

TEST(AppSettingsTest, TheSoundSwitchMutesEffectsAndMusicAlsoFromTheStoredRecord) {
  using Volumes = std::pair<float, float>;
  RecordFixture records;
  {
    Start first(records, true);
    EXPECT_EQ(first.Volumes(), (Volumes{0, 0})) << "a fresh record has the sound on";
    first.settings->SetAudioEnabled(false);
    EXPECT_EQ(first.Volumes(), (Volumes{-100, -100}));
  }
  Start second(records, true);
  EXPECT_EQ(second.Volumes(), (Volumes{-100, -100})) << "applied on creation from the file";
  second.settings->SetAudioEnabled(true);
  EXPECT_EQ(second.Volumes(), (Volumes{0, 0}));
  EXPECT_TRUE(second.settings->AudioEnabled());
}

}  // namespace
}  // namespace Game::Test
