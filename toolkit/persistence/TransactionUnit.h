#pragma once
#include <cstdint>
#include <utility>

#include "engine/reflect/Field.h"

namespace Toolkit::Inventory {

/// A quantity of one inventory key: a reward to add or a cost to pay.
template <class TUType>
struct TransactionUnit {
  TUType type{};
  int64_t count = 0;

  TransactionUnit() = default;
  TransactionUnit(TUType key, int64_t amount) : type(std::move(key)), count(amount) {}

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "type", type);
    Engine::Field(v, "count", count);
  }
};

}  // namespace Toolkit::Inventory
