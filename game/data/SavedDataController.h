#pragma once
#include "game/data/SavedData.h"
#include "toolkit/persistence/SavedDataController.h"

namespace Game {

/// The game's record controller. A fresh record is exactly what `SavedData` constructs.
class SavedDataController final
    : public Toolkit::Persistence::SavedDataController<Game::SavedData> {
  AIRTURN_OBJECT(SavedDataController, Toolkit::Persistence::SavedDataController<Game::SavedData>)

 public:
  /// The record file used unless the scene names another.
  static constexpr const char* kDefaultDataPath = "record.json";

  SavedDataController() { dataPath = kDefaultDataPath; }

 protected:
  void FillInitialData(Game::SavedData&) override {}
};

}  // namespace Game
