#pragma once
#include "engine/reflect/FieldVisitor.h"
#include "game/data/DailyBest.h"
#include "game/data/SavedDataTUType.h"
#include "toolkit/persistence/Inventory.h"

namespace Game {

using SavedDataInventory = Toolkit::Inventory::Inventory<SavedDataTUType>;

/// The player's persisted record: the counts (coins, best score, level index) and the two
/// settings switches, and the level of the day's best. A fresh record has an empty inventory and
/// both switches on.
struct SavedData {
  SavedDataInventory inventory;
  bool vibrationEnabled = true;
  bool audioEnabled = true;
  DailyBest daily;  ///< optional in the file

  void Reflect(Engine::FieldVisitor& v);
};

}  // namespace Game
