#pragma once
#include "engine/core/Ref.h"
#include "game/data/SavedDataController.h"
#include "toolkit/core/UniqueInstance.h"

namespace Game {

/// The player's haptics and sound switches, read from and written to the record (no copy is
/// kept), and applied to the haptics service. Every change rewrites the record file.
class AppSettings final : public Toolkit::UniqueInstance<AppSettings> {
  AIRTURN_OBJECT(AppSettings, Toolkit::UniqueInstance<AppSettings>)

 public:
  Engine::Ref<Game::SavedDataController> savedDataController;  ///< authored

  bool VibrationsEnabled() const;
  /// Switches haptics first, then stores the value and saves.
  void SetVibrationsEnabled(bool value);
  bool AudioEnabled() const;
  /// Stores the value and saves.
  void SetAudioEnabled(bool value);

  void Reflect(Engine::FieldVisitor& v) override;

 protected:
  /// Applies the stored haptics switch (the first read loads the record).
  void AwakeInstance() override;

 private:
  Game::SavedData& Data() const;
};

}  // namespace Game
