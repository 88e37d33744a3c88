#pragma once
#include <concepts>
#include <cstdint>

#include "toolkit/persistence/SerializableDictionary.h"
#include "toolkit/persistence/TransactionUnit.h"
#include "toolkit/persistence/TransactionUnitList.h"

namespace Toolkit::Inventory {

/// Counts held per key. An entry is created by the first reward or set on its key and never
/// removed; a key without an entry holds 0. Counts have no bounds below or above, except that
/// arithmetic stops at the limits of 64 bits instead of wrapping around. Nothing here saves.
template <class TUType>
class Inventory : public Persistence::SerializableDictionary<TUType, int64_t> {
 public:
  using Unit = TransactionUnit<TUType>;

  /// The held count, 0 when the key has no entry (none is created).
  int64_t GetCount(const TUType& type) const {
    const int64_t* held = this->Find(type);
    return held ? *held : 0;
  }
  void AddReward(const Unit& tu) { AddReward(tu.type, tu.count); }
  /// Adds `count` (of any sign) to the key's count, creating the entry, even for 0.
  void AddReward(const TUType& tuType, int64_t count) {
    if (int64_t* held = this->Find(tuType)) {
      *held = Saturated(*held, count, false);
    } else {
      this->Add(tuType, count);
    }
  }
  /// `AddReward` for each unit, in list order.
  template <class TUnit>
  requires std::derived_from<TUnit, Unit>
  void AddRewards(const TransactionUnitList<TUnit>& rewards) {
    for (const TUnit& tu : rewards.content) AddReward(tu);
  }
  /// Stores `count` for the key, creating or overwriting the entry.
  void SetCount(const TUType& type, int64_t count) { this->Set(type, count); }
  /// A cost of 0 is always affordable; otherwise the key needs an entry holding at least the cost.
  bool HasCost(const Unit& tu) const {
    if (tu.count == 0) return true;
    const int64_t* held = this->Find(tu.type);
    return held && *held >= tu.count;
  }
  /// Pays the cost when `HasCost`, never in part; a cost of 0 changes nothing (no entry made).
  bool PayCost(const Unit& tu) {
    if (tu.count == 0) return true;
    if (!HasCost(tu)) return false;
    int64_t& held = *this->Find(tu.type);
    held = Saturated(held, tu.count, true);
    return true;
  }

 private:
  static int64_t Saturated(int64_t held, int64_t amount, bool subtract) {
    int64_t result = 0;
    const bool overflow = subtract ? __builtin_sub_overflow(held, amount, &result)
                                   : __builtin_add_overflow(held, amount, &result);
    if (!overflow) return result;
    return (subtract ? amount < 0 : amount > 0) ? INT64_MAX : INT64_MIN;
  }
};

}  // namespace Toolkit::Inventory
