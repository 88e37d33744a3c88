#pragma once
#include "engine/reflect/FieldVisitor.h"
#include "game/data/DailyBest.h"
#include "game/data/LevelStars.h"
#include "game/data/SavedDataTUType.h"
#include "toolkit/persistence/Inventory.h"

namespace Game {

using SavedDataInventory = Toolkit::Inventory::Inventory<SavedDataTUType>;

/// The player's persisted record: the counts (coins, best score, level index), the two settings
/// switches, the level of the day's best and the stars of each level. A fresh record has an
/// empty inventory, both switches on and no stars.
struct SavedData {
  SavedDataInventory inventory;
  bool vibrationEnabled = true;
  bool audioEnabled = true;
  DailyBest daily;  ///< optional in the file
  LevelStars stars;

  void Reflect(Engine::FieldVisitor& v);
};

}  // namespace Game
