#pragma once
#include "engine/reflect/FieldVisitor.h"
#include "game/data/SavedDataTUType.h"
#include "toolkit/persistence/Inventory.h"

namespace Game {

using SavedDataInventory = Toolkit::Inventory::Inventory<SavedDataTUType>;

/// The player's persisted record: the counts (coins, best score, level index) and the two
/// settings switches. A fresh record has an empty inventory and both switches on.
struct SavedData {
  SavedDataInventory inventory;
  bool vibrationEnabled = true;
  bool audioEnabled = true;

  void Reflect(Engine::FieldVisitor& v);
};

}  // namespace Game
