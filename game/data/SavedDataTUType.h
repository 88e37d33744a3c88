#pragma once
#include <string>

#include "game/data/SavedDataTUCategory.h"
#include "toolkit/persistence/TUTypeStrId.h"

namespace Game {

/// A key of the player's inventory, with the keys the game shares.
struct SavedDataTUType : Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
  SavedDataTUType() = default;
  SavedDataTUType(SavedDataTUCategory category, std::string id)
      : TUTypeStrId(category, std::move(id)) {}

  static const SavedDataTUType CURRENCY;            ///< coins held
  static const SavedDataTUType BEST_SCORE_DEFAULT;  ///< best score of any run
  static const SavedDataTUType NO_AD;               ///< defined only; nothing reads or writes it
  static const SavedDataTUType LEVEL_IDX;           ///< index of the level to play next
};

inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY, ""};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{
    SavedDataTUCategory::BEST_SCORE_DEFAULT, ""};
inline const SavedDataTUType SavedDataTUType::NO_AD{SavedDataTUCategory::NO_AD, ""};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL, ""};

}  // namespace Game
