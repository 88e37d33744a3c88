#pragma once
#include <cstdint>
#include <string>

#include "game/data/SavedDataTUType.h"
#include "toolkit/persistence/TransactionUnit.h"
#include "toolkit/persistence/TransactionUnitList.h"

namespace Game {

/// A quantity of one key of the player's inventory. The constructors take a 32-bit count and
/// widen it.
struct SavedDataTU : Toolkit::Inventory::TransactionUnit<SavedDataTUType> {
  SavedDataTU() = default;
  SavedDataTU(SavedDataTUCategory category, std::string id, int32_t amount)
      : TransactionUnit(SavedDataTUType(category, std::move(id)), amount) {}
  SavedDataTU(SavedDataTUType key, int32_t amount) : TransactionUnit(std::move(key), amount) {}
};

using SavedDataTUList = Toolkit::Inventory::TransactionUnitList<SavedDataTU>;

}  // namespace Game
