#pragma once
#include <vector>

#include "engine/reflect/Field.h"

namespace Toolkit::Inventory {

/// An ordered list of transaction units (`TUnit` is a `TransactionUnit` or derives from one).
template <class TUnit>
struct TransactionUnitList {
  std::vector<TUnit> content;

  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "content", content); }
};

}  // namespace Toolkit::Inventory
