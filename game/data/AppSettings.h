#pragma once
#include "engine/core/Ref.h"
#include "game/data/SavedDataController.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/core/UniqueInstance.h"

namespace Game {

/// The player's haptics and sound switches, read from and written to the record (no copy is
/// kept), and applied to the haptics service and the audio manager (one switch for effects and
/// music). Every change rewrites the record file.
class AppSettings final : public Toolkit::UniqueInstance<AppSettings> {
  AIRTURN_OBJECT(AppSettings, Toolkit::UniqueInstance<AppSettings>)

 public:
  Engine::Ref<Game::SavedDataController> savedDataController;  ///< authored
  Engine::Ref<Toolkit::AudioManager> audioManager;  ///< authored; may be absent (only stored)

  bool VibrationsEnabled() const;
  /// Switches haptics first, then stores the value and saves.
  void SetVibrationsEnabled(bool value);
  bool AudioEnabled() const;
  /// Switches effects then music on the audio manager, then stores the value and saves.
  void SetAudioEnabled(bool value);

  void Reflect(Engine::FieldVisitor& v) override;

 protected:
  /// Applies the stored switches (the first read loads the record).
  void AwakeInstance() override;

 private:
  Game::SavedData& Data() const;
  void ApplyAudio(bool enabled) const;
};

}  // namespace Game
