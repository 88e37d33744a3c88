/*
 * Passes each switch to the service it controls and keeps its value in the saved record. Setters
 * apply, store and then save, while AwakeInstance applies the stored values without saving.
 */
#include "game/data/AppSettings.h"

#include "toolkit/vibration/VibrationManager.h"

namespace Game {

// Returns a reference into the controller's record, so an assignment through it changes what
// SaveData then writes.
Game::SavedData& AppSettings::Data() const { return savedDataController->SavedData(); }

bool AppSettings::VibrationsEnabled() const { return Data().vibrationEnabled; }

void AppSettings::SetVibrationsEnabled(bool value) {
  Toolkit::Vibration::VibrationManager::SetEnabled(value);
  Data().vibrationEnabled = value;
  savedDataController->SaveData();
}

bool AppSettings::AudioEnabled() const { return Data().audioEnabled; }

void AppSettings::SetAudioEnabled(bool value) {
  ApplyAudio(value);
  Data().audioEnabled = value;
  savedDataController->SaveData();
}

void AppSettings::AwakeInstance() {
  Toolkit::Vibration::VibrationManager::SetEnabled(VibrationsEnabled());
  if (audioManager) ApplyAudio(AudioEnabled());
}

// Without an audio manager this does nothing, and SetAudioEnabled still stores the choice.
void AppSettings::ApplyAudio(bool enabled) const {
  if (Toolkit::AudioManager* audio = audioManager.Get()) {
    audio->SetSFXEnabled(enabled);
    audio->SetMusicEnabled(enabled);
  }
}

void AppSettings::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "savedDataController", savedDataController);
  Engine::Field(v, "audioManager", audioManager);
}

}  // namespace Game
