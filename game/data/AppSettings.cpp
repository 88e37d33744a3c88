#include "game/data/AppSettings.h"

#include "toolkit/vibration/VibrationManager.h"

namespace Game {

Game::SavedData& AppSettings::Data() const { return savedDataController->SavedData(); }

bool AppSettings::VibrationsEnabled() const { return Data().vibrationEnabled; }

void AppSettings::SetVibrationsEnabled(bool value) {
  Toolkit::Vibration::VibrationManager::SetEnabled(value);
  Data().vibrationEnabled = value;
  savedDataController->SaveData();
}

bool AppSettings::AudioEnabled() const { return Data().audioEnabled; }

void AppSettings::SetAudioEnabled(bool value) {
  Data().audioEnabled = value;
  savedDataController->SaveData();
}

void AppSettings::AwakeInstance() {
  Toolkit::Vibration::VibrationManager::SetEnabled(VibrationsEnabled());
}

void AppSettings::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "savedDataController", savedDataController);
}

}  // namespace Game
